// Popups belong to the screen they open on, driven through the real binary: none opens on the
// start-up screen (its message is held for the first screen up), one opened in the game scene sits under its canvas and leaves with the scene,
// and the home screen's popups open under the home screen and leave with it.
#include <gtest/gtest.h>

#include <string>

#include "DriverScript.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

const std::string kSong = "Amber Skyline.mp3";
const std::string kMessage = "MessagePopup(Clone)";

}  // namespace

TEST(PopupScenes, APopupOpensUnderTheShownScenesRootAndLeavesWithItsScene) {
    Script s;
    const size_t atStartUp = s("popup MessagePopup on the start-up screen");
    s("play " + kSong + " 1");
    // The start-up screen's message is held and shown once the run is up; waiting for it here keeps
    // it from turning up later, under whichever screen is shown when the popups below have closed.
    const size_t heldShown = s("waitfor 10 GameCanvas/" + kMessage);
    const size_t inRun = s("popup MessagePopup in the run");
    const size_t underGame = s("query GameCanvas/" + kMessage);
    const size_t fade = s("fade Home");
    s("waitfor 10 HomeCanvas");
    s("frames 2");
    const size_t runsGone = s("query " + kMessage);
    const size_t atHome = s("popup MessagePopup at home");
    const size_t underHome = s("query HomeCanvas/" + kMessage);
    s("play " + kSong + " 1");
    const size_t homesGone = s("query " + kMessage);
    GameRun run = RunGame({"--headless", "--drive"}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 2000);

    EXPECT_EQ(Field(run, atStartUp, "opened"), false) << "the start-up screen shows no popups";
    EXPECT_EQ(Field(run, heldShown, "ok"), true) << "its message waits for the first screen up";
    EXPECT_EQ(Field(run, inRun, "opened"), true);
    EXPECT_EQ(Field(run, underGame, "active"), true) << run.answers[underGame].dump().substr(0, 300);
    EXPECT_EQ(Field(run, fade, "accepted"), true);
    EXPECT_EQ(Field(run, runsGone, "ok"), false) << "the run's popup left with its scene";
    EXPECT_EQ(Field(run, atHome, "opened"), true);
    EXPECT_EQ(Field(run, underHome, "active"), true) << run.answers[underHome].dump().substr(0, 300);
    EXPECT_EQ(Field(run, homesGone, "ok"), false) << "the home screen's popup left with it";
}
