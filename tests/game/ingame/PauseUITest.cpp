// The tutorial pause: the overlay fades in at time scale 0; a touch or the back key resumes at
// once, the countdown control after "2", "1" in real seconds; the music picks up at the kept
// position.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/shell/MessagePopup.h"
#include "tests/game/ingame/InGameFixture.h"

namespace {

class Pause : public InGameTest {};

}  // namespace

TEST_F(Pause, ATouchResumesAtOnceWithTheMusicWhereItStopped) {
    PauseTheTutorialRun();
    EXPECT_TRUE(pause->pauseText->activeSelf());
    EXPECT_FALSE(pause->countDownText->gameObject()->activeSelf());
    Frames(40);  // real time passes; the dimmer has faded in
    EXPECT_NEAR(pause->overlay->renderedAlpha, 1.0f, 0.01f);
    // Read before the touch, as the resumed music is compared with it; the 0.05 tolerance leaves
    // room for the frame that plays after resuming.
    const float kept = controller->pauseTime;
    engine::Input::QueuePointerDown({100, 300});
    Frames(1);
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_NEAR(music->GetPosition(), kept, 0.05f);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(Pause, TheCountdownShowsTwoThenOneInRealSecondsAndThenResumes) {
    PauseTheTutorialRun();
    Frames(5);
    pause->countDownButton->Press();
    EXPECT_FALSE(pause->pauseText->activeSelf());
    EXPECT_EQ(pause->countDownText->text, "2");
    // At sixty frames a second 61 frames are just over one second, enough for the change to "1";
    // with 62 more, about 2.05 seconds have passed since the press and the count is over.
    Frames(61);
    EXPECT_EQ(pause->countDownText->text, "1");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "still paused during the countdown";
    Frames(62);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(pause->pauseText->activeSelf()) << "ready for the next pause";
    // The run goes on as soon as the count ends, while the overlay needs further frames to fade
    // out before it is switched off.
    Frames(40);
    EXPECT_FALSE(pause->gameObject()->activeSelf()) << "gone once the dimmer cleared";
    EXPECT_EQ(controller->game, GameStatus::LIVE);
}

TEST_F(Pause, ATouchOnTheCountdownButtonIsLeftToTheButton) {
    PauseTheTutorialRun();
    Frames(40);
    auto* rect = pause->countDownButton->gameObject()->GetComponent<engine::RectTransform>();
    // A touch elsewhere resumes at once, so the point must lie inside the button; the press alone
    // must leave the pause up, and the release then completes the click that starts the countdown.
    const engine::Vec2 centre = rect->screenRect().center();
    engine::Input::QueuePointerDown(centre);
    Frames(1);
    EXPECT_TRUE(pause->gameObject()->activeSelf());
    engine::Input::QueuePointerUp(centre);
    Frames(1);
    EXPECT_TRUE(pause->countingDown());
}

TEST_F(Pause, TheBackKeyResumesWholeAsATouchDoesWhetherPausedOrCountingDown) {
    // Both cases use the same run: the second pass can pause it again only because the first left
    // it live.
    for (const bool countingDown : {false, true}) {
        SCOPED_TRACE(countingDown ? "counting down" : "paused");
        PauseTheTutorialRun();
        Frames(40);
        if (countingDown) {
            pause->countDownButton->Press();
            // Half a second in, so the key arrives while the "2" still shows.
            Frames(30);
        }
        const float kept = controller->pauseTime;
        engine::Input::QueueBackKey();
        Frames(1);
        EXPECT_FALSE(pause->gameObject()->activeSelf());
        EXPECT_FALSE(pause->countingDown());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_TRUE(music->IsPlaying()) << "the music comes back with the time";
        EXPECT_NEAR(music->GetPosition(), kept, 0.05f);
        EXPECT_EQ(controller->game, GameStatus::LIVE) << "the run goes on; the key was the pause's";
    }
}

TEST_F(Pause, AMessageOverThePausedRunTakesTheBackKeyFirstAndClosesWhileTheRunStaysPaused) {
    PauseTheTutorialRun();
    // Added later under the pause screen's parent, the message comes after it among the siblings
    // and so lies on top.
    engine::GameObject::Create("MessagePopup", pause->transform().parent())->AddComponent<MessagePopup>();
    Frames(1);
    engine::Input::QueueBackKey();
    // The time scale is 0 here, so a closing sequence on scaled time would never finish.
    Frames(30);
    EXPECT_EQ(MessagePopup::instance, nullptr) << "the message closed in real time";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(pause->gameObject()->activeSelf()) << "the run stays paused under it";

    engine::Input::QueueBackKey();
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the next key is the pause's";
}
