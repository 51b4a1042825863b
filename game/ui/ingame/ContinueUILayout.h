#pragma once
// Builds the continue offer into the game canvas, laid out for a phone held upright (720 x 1280):
// a dark backdrop, a card with the title, the countdown in a glowing ring, the message, the
// video button and the diamond button with its price, and "No thanks" under the card. Inactive.
namespace engine {
class Transform;
}
class ContinueUI;

ContinueUI* BuildContinueUI(engine::Transform* canvas);
