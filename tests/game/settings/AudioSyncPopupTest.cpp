/*
 * Drives the audio sync popup through tapping, result and visual shift, and checks which offsets
 * end up stored. Scripted taps are timed on the popup's own clock, so a known delay must come back
 * as the measured offset; one test queues a pointer press instead. Accepting needs a result and
 * leads on to the visual step. The remaining tests cover the range rules of the stored offsets,
 * which need no popup, and which of two open popups the back key closes.
 */
#include "game/ui/settings/AudioSyncPopup.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/data/AudioSync.h"
#include "game/ui/shell/MessagePopup.h"
#include "tests/game/settings/SettingsFixture.h"

namespace {

using engine::Prefs;

class AudioSyncPopupTest : public SettingsTest {
  protected:
    AudioSyncPopup* popup = nullptr;

    void SetUp() override {
        SettingsTest::SetUp();
        ASSERT_NE(Util::ShowPopUp("AudioSync"), nullptr);
        popup = AudioSyncPopup::instance;
        ASSERT_NE(popup, nullptr);
        Frame(10);
    }
    // A scripted tap `ms` after the next click, once the clock has got there.
    void TapAfterClick(double ms) {
        // Times are in seconds on the tap clock. The target is fixed once, before the loop,
        // because the next click moves on as the clock runs. A negative `ms` gives a tap ahead of
        // the click.
        const double at = popup->NextClick() + ms / 1000;
        for (int frames = 0; popup->TapClock() < at; ++frames) {
            ASSERT_LT(frames, 60) << "the click track does not move";
            Frame();
        }
        // Passes the planned time and not the current clock, which may have run past it by part of
        // a frame. That keeps the frame length out of the measured offset.
        popup->Tap(at);
    }
    std::string Status() const { return popup->status->text; }
};

TEST_F(AudioSyncPopupTest, TapsFortyMillisecondsAfterEveryClickGiveFortyAndAreStoredForRuns) {
    EXPECT_TRUE(popup->clicks->isPlaying());
    // One tap short of the minimum, the popup must still be collecting: 15 taps here, and the 16th
    // brings the result.
    for (int k = 0; k < TapCalibration::kMinTaps - 1; ++k) TapAfterClick(40);
    EXPECT_EQ(popup->step(), AudioSyncPopup::Step::Tapping);
    EXPECT_EQ(Status(), "Taps: 15");
    TapAfterClick(40);
    ASSERT_EQ(popup->step(), AudioSyncPopup::Step::Result);
    ASSERT_TRUE(popup->result());
    EXPECT_NEAR(popup->result()->offset, 0.040, 0.002);
    EXPECT_EQ(Status(), "Your offset: 40 ms\n(spread ±0 ms)");
    EXPECT_TRUE(popup->acceptButton->activeInHierarchy());

    popup->Accept();
    EXPECT_NEAR(Prefs::GetFloat(AudioSync::kAudioKey), 0.040f, 1e-6);
    EXPECT_NEAR(AudioSync::Latency(), 0.040f, 1e-6);
    EXPECT_EQ(popup->step(), AudioSyncPopup::Step::Visual);
    // The mark follows the clock with the offset taken off, and the visual step moves it further.
    EXPECT_NEAR(popup->MarkClock(), popup->TapClock() - 0.040, 1e-6);
    popup->ShiftVisual(-AudioSyncPopup::kVisualStep);
    popup->ShiftVisual(-AudioSyncPopup::kVisualStep);
    EXPECT_EQ(Status(), "Offset: -20 ms");
    EXPECT_NEAR(AudioSync::Latency(), 0.020f, 1e-6);
    EXPECT_NEAR(popup->MarkClock(), popup->TapClock() - 0.020, 1e-6);

    popup->Done();
    // Gives the popup time to close; the stored offsets must outlast it.
    Run(0.5);
    EXPECT_EQ(AudioSyncPopup::instance, nullptr);
    EXPECT_NEAR(AudioSync::Latency(), 0.020f, 1e-6);
}

TEST_F(AudioSyncPopupTest, ScatteredTapsAskForARetryAndResetStoresZero) {
    // Values other than zero are stored first, so the checks can tell "left alone" after Accept
    // from "set to zero" after the reset.
    Prefs::SetFloat(AudioSync::kAudioKey, 0.1f);
    Prefs::SetFloat(AudioSync::kVisualKey, -0.05f);
    // Even k runs from -200 ms up to 80, odd k from 180 down to -100. The taps are enough in
    // number but nearly 400 ms apart at the extremes, so the step ends without a result.
    for (int k = 0; k < TapCalibration::kMinTaps; ++k) TapAfterClick(k % 2 ? 200 - 20 * k : -200 + 20 * k);
    ASSERT_EQ(popup->step(), AudioSyncPopup::Step::Result);
    EXPECT_FALSE(popup->result());
    EXPECT_EQ(Status(), "Your taps were too scattered.\nPlease try again.");
    EXPECT_FALSE(popup->acceptButton->activeInHierarchy());
    popup->Accept();  // nothing to accept
    EXPECT_FLOAT_EQ(AudioSync::AudioOffset(), 0.1f);

    popup->Retry();
    EXPECT_EQ(popup->step(), AudioSyncPopup::Step::Tapping);
    EXPECT_EQ(popup->taps(), 0);
    popup->ResetToZero();
    EXPECT_FLOAT_EQ(AudioSync::AudioOffset(), 0.0f);
    EXPECT_FLOAT_EQ(AudioSync::VisualOffset(), 0.0f);
}

TEST_F(AudioSyncPopupTest, APressCountsAsATapAtTheClockOfItsFrame) {
    engine::Input::QueuePointerDown({10, 10});
    Frame();
    // The release adds no second tap: the count is still 1 after both frames.
    engine::Input::QueuePointerUp({10, 10});
    Frame();
    EXPECT_EQ(popup->taps(), 1);
}

TEST(AudioSyncOffsets, AStoredOffsetOutOfRangeOrNotANumberCountsAsZero) {
    engine::Prefs::DeleteAll();
    engine::Log::SetStderr(false);
    // Reading discards a bad stored value and gives 0. It does not pull the value back to the
    // limit, as the setter below does with 2.0.
    for (float stored : {0.6f, -0.51f, std::numeric_limits<float>::quiet_NaN()}) {
        engine::Prefs::SetFloat(AudioSync::kAudioKey, stored);
        EXPECT_FLOAT_EQ(AudioSync::AudioOffset(), 0.0f) << stored;
    }
    AudioSync::SetVisualOffset(2.0f);
    EXPECT_FLOAT_EQ(AudioSync::VisualOffset(), AudioSync::kMaxOffset);
    // There is no fixture here to clean up, so the stored values are wiped and logging to stderr
    // is turned back on for the tests that follow.
    engine::Prefs::DeleteAll();
    engine::Log::SetStderr(true);
}

}  // namespace

namespace {

// The audio sync opened over another popup, or another popup opened over it: one press of the back
// key closes the popup in front and leaves the one behind open.
TEST_F(SettingsTest, TheBackKeyClosesWhicheverOfTheAudioSyncAndAnotherPopupIsInFront) {
    // A message has its own way of opening and is reached through its static instance; the others
    // open by name.
    const auto open = [](const std::string& name) -> PopupUI* {
        if (name == "MessagePopup") {
            Util::ShowMessage("Hello", 0);
            return MessagePopup::instance;
        }
        engine::GameObject* popup = Util::ShowPopUp(name);
        return popup ? popup->GetComponent<PopupUI>() : nullptr;
    };
    for (const char* other : {"Credit", "LanguageSelection", "ExitPopUp", "Tips", "MessagePopup"}) {
        for (const bool syncInFront : {true, false}) {
            if (syncInFront && other == std::string("MessagePopup")) continue;  // a message comes over all
            SCOPED_TRACE(std::string(other) + (syncInFront ? ", the audio sync over it" : " over the audio sync"));
            PopupUI* behind = syncInFront ? open(other) : open("AudioSync");
            PopupUI* front = syncInFront ? open("AudioSync") : open(other);
            ASSERT_TRUE(behind && front);
            // The popups are destroyed during the test, and these references then turn false,
            // where the raw pointers would dangle.
            engine::Ref<PopupUI> back(behind), ahead(front);
            Run(0.5);
            Back();
            // Right after the key press both popups still exist; the front one is merely marked as
            // closing and goes during the run below. The second press then clears the screen for
            // the next pair.
            ASSERT_TRUE(ahead && back);
            EXPECT_TRUE(ahead->closing());
            EXPECT_FALSE(back->closing());
            Run(0.5);
            Back();
            Run(0.5);
            EXPECT_FALSE(back) << "the next press closes the other";
        }
    }
}

}  // namespace
