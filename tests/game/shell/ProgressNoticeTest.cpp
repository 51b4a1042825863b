/*
 * Checks that ProgressNotice turns storage trouble and held messages into message popups, at a
 * moment when the player can see them. Nothing may open until Configuration's gameloaded is set
 * and the fader has finished; the notice then shows one message at a time, and the next follows
 * after a close. Real files and a simulated full disk cause the trouble, so the path from Prefs to
 * the popup is covered.
 */
#include "game/ui/shell/ProgressNotice.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/Text.h"
#include "game/content/LocalizationManager.h"
#include "game/ui/shell/MessagePopup.h"
#include "tests/engine/storage/ScopedLimit.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/game/shell/ShellFixture.h"

using engine::Prefs;

namespace {

class ProgressNoticeTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Held messages live in Util and not in the scene, so leftovers of an earlier test are
        // drained before the notice component exists.
        while (Util::TakeHeldMessage()) {
        }
        engine::GameObject::Create("ProgressNotice")->AddComponent<ProgressNotice>();
    }
    void TearDown() override {
        // Closes the store before the folder member holding its file is destroyed, which happens
        // after TearDown.
        Prefs::Close();
        ShellTest::TearDown();
    }
    static std::string ShownMessage() {
        if (!MessagePopup::instance || !MessagePopup::instance->message) return "";
        return MessagePopup::instance->message->text;
    }
    static void CloseMessage() {
        MessagePopup::instance->Close();
        // Long enough for the slide to end and for the notice to open a waiting message.
        Run(1.0);
    }

    velmora_test::TempFolder folder;
};

}  // namespace

TEST_F(ProgressNoticeTest, EachTroubleOfTheStoreIsToldOnceAfterTheStartUpScreen) {
    std::string path = folder.File("settings.db");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Prefs opens the file.
    std::ofstream(path) << "not a database, and no copy beside it";
    ASSERT_TRUE(Prefs::Open(path));  // a new store: the saved progress is lost
    Run(1.0);
    EXPECT_EQ(MessagePopup::instance, nullptr);  // the start-up screen is still showing

    Configuration::instance->gameloaded = true;
    fader.animating = true;  // the start-up screen fades into the next scene
    Run(2.0);
    EXPECT_EQ(MessagePopup::instance, nullptr) << "opened now, it would leave with the old scene";
    fader.animating = false;
    Frame();
    EXPECT_EQ(ShownMessage(), LocalizationManager::Get("PROGRESS_LOST"));
    CloseMessage();
    EXPECT_EQ(MessagePopup::instance, nullptr);

    Prefs::SetInt("diamonds", 20);
    {
        auto fullDisk = velmora_test::ScopedLimit::FullDisk();
        // Each round stores a new value, 21 to 23, so each save has something to write and fails;
        // three failures must still give one message.
        for (int frame = 0; frame < 3; ++frame) {
            Prefs::SetInt("diamonds", 21 + frame);
            EXPECT_FALSE(Prefs::Save());
            Frame();
        }
    }
    EXPECT_EQ(ShownMessage(), LocalizationManager::Get("PROGRESS_NOT_SAVED"));
    CloseMessage();
    Run(2.0);
    EXPECT_EQ(MessagePopup::instance, nullptr);  // once, not for every failed save
}

TEST_F(ProgressNoticeTest, AMessageRaisedBeforeAnyScreenIsLoggedWithItsTextAndShownOnceAScreenIsUp) {
    auto parent = Util::popupParent;
    // Without a parent no popup can be built, so both messages are held until the parent returns.
    Util::popupParent = nullptr;  // the start-up screen shows no popups
    Util::ShowMessage("The song list has a broken row", 1);
    Util::ShowMessage("And a second one", 0);
    Run(1.0);
    EXPECT_EQ(MessagePopup::instance, nullptr);
    EXPECT_TRUE(Logged("The song list has a broken row"));

    Util::popupParent = parent;
    Configuration::instance->gameloaded = true;
    Run(1.0);
    EXPECT_EQ(ShownMessage(), "The song list has a broken row");
    CloseMessage();
    // Closing the first message is enough to bring up the second, which shows that held messages
    // keep their order.
    EXPECT_EQ(ShownMessage(), "And a second one");
    CloseMessage();
    Run(2.0);
    EXPECT_EQ(MessagePopup::instance, nullptr);
}
