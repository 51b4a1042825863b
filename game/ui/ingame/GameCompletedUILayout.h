#pragma once
// Builds the results screen into the game canvas, laid out for a phone held upright (720 x 1280):
// the song's name, three star places with the gold stars that land on them, the score in large
// figures, the best score, the run's diamonds, the x2-diamonds button, the next-song card (play,
// unlock by video or for diamonds) and the row of home, replay, leaderboard (with the rank) and
// share. Inactive; the buttons are bound to the screen's handlers.
namespace engine {
class Transform;
}
class GameCompletedUI;

GameCompletedUI* BuildGameCompletedUI(engine::Transform* canvas);
