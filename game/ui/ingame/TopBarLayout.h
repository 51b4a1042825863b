#pragma once
// Builds the score bar into a screen canvas laid out for a phone held upright (720 x 1280): the
// score centred at the top in large bold figures over a soft shadow, the streak label and its count
// under it (each with a short pulse), bursts behind the label, and the diamond balance with its gem
// at the top right. The home screen's bar also carries the leaderboard and free-video buttons at
// the top left and the shop's "+" on the balance, each over its image of the home screen's menu
// highlight (`menu`, when given), which the button chooses after opening its popup.
namespace engine {
class Transform;
}
class MenuBawah;
class TopBar;

enum class TopBarMode { Game, Home };

TopBar* BuildTopBar(engine::Transform* canvas, TopBarMode mode = TopBarMode::Game,
                    MenuBawah* menu = nullptr);  // the bar, awake
