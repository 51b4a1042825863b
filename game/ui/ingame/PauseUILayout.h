#pragma once
// Builds the tutorial pause overlay into the game canvas (720 x 1280 upright): a full-screen
// dimmer, the "paused" message with its badge, the tap hint and the countdown button, and the
// large countdown digits that replace the message. Inactive.
namespace engine {
class Transform;
}
class PauseUI;

PauseUI* BuildPauseUI(engine::Transform* canvas);
