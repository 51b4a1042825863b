/*
 * Builds the settings tab as the home screen would and presses its buttons by object path, then
 * checks the captions, stored preferences, opened popups and reported events. The fixture keeps
 * the list and counts how often it asks for the home view. Pressing a button also runs a frame, so
 * its effects are visible to the next check. The language test goes furthest: from the tab into
 * the language popup and back to the tab's labels, which change in two stages.
 */
#include "game/ui/settings/SettingList.h"

#include <gtest/gtest.h>

#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/LocalizedText.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/Util.h"
#include "game/ui/settings/LanguageSelection.h"
#include "game/ui/settings/SettingListLayout.h"
#include "tests/game/settings/SettingsFixture.h"

namespace {

using engine::GameObject;
using engine::Prefs;

class SettingListTest : public SettingsTest {
  protected:
    SettingList* list = nullptr;
    int homeShown = 0;

    void SetUp() override {
        SettingsTest::SetUp();
        {
            engine::BuildScope scope;  // as the home scene builds its tabs
            // The name and the parent matter: Click looks objects up under
            // "Home/SettingList/Card/", so another name here would break every lookup.
            auto* panel = GameObject::Create("SettingList", screen)->AddComponent<engine::RectTransform>();
            panel->Stretch();
            list = SettingListLayout::Build(*panel);
        }
        // Stands in for the home scene's handler; the close button is expected to call it once.
        list->showHome = [this] { ++homeShown; };
        Frame();
    }
    static void Click(const std::string& path) {
        GameObject* object = GameObject::Find("Home/SettingList/Card/" + path);
        // A failed ASSERT leaves just this helper, not the test that called it, so a missing
        // button is reported here and the test body carries on.
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::Button>()->Press();
        Frame();
    }
    static std::string Caption(engine::Image* button) {
        return button->gameObject()->transform().Find("Text")->gameObject()->GetComponent<engine::Text>()->text;
    }
    static bool OffShown(engine::Image* button) {
        return button->gameObject()->transform().Find("Off")->gameObject()->activeSelf();
    }
};

TEST_F(SettingListTest, EachSwitchShowsItsStateAndFlipsTheStoredSetting) {
    struct Case {
        const char* button;
        const char* key;
        // Pointers to members let one loop body check both switches: the image is read from
        // `list`, the state from the Configuration instance.
        engine::Image* SettingList::*image;
        bool (Configuration::*isOn)() const;
    };
    for (const Case& c : {Case{"MusicBtn", "music", &SettingList::music, &Configuration::MusicIsOn},
                          Case{"SoundBtn", "sound", &SettingList::sound, &Configuration::SoundIsOn}}) {
        SCOPED_TRACE(c.button);
        engine::Image* image = list->*c.image;
        EXPECT_TRUE(image->enabled());
        EXPECT_FALSE(OffShown(image));
        EXPECT_EQ(Caption(image), "On");
        Click(c.button);
        EXPECT_FALSE((Configuration::instance->*c.isOn)());
        // The fallback is the opposite of the expected value, here and after the second click. A
        // setting that was never written would therefore fail the check instead of passing by
        // default.
        EXPECT_EQ(Prefs::GetInt(c.key, 1), 0);
        // An off switch shows in three places that must agree: the image is disabled, the "Off"
        // child is active and the caption changes.
        EXPECT_FALSE(image->enabled());
        EXPECT_TRUE(OffShown(image));
        EXPECT_EQ(Caption(image), "Off");
        Click(c.button);
        EXPECT_TRUE((Configuration::instance->*c.isOn)());
        EXPECT_EQ(Prefs::GetInt(c.key, 0), 1);
        EXPECT_EQ(Caption(image), "On");
    }
}

TEST_F(SettingListTest, TheRemoveAdsButtonAlwaysReportsAndOpensTheOfferOnlyWhileAdvertsShow) {
    int opened = 0;
    // Replaces the real offer with a bare object that counts how often it is built. It carries the
    // "(Clone)" suffix, the name under which the test later finds and destroys it.
    engine::Prefabs::Register(SettingList::kAdsPurchase, [&opened](engine::Transform* parent) {
        ++opened;
        auto* offer = GameObject::Create(std::string(SettingList::kAdsPurchase) + "(Clone)", parent);
        offer->AddComponent<engine::RectTransform>();
        return offer;
    });
    Click("RemoveAdsBtn");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(analytics->Count("Button_Remove_Ads"), 1);
    Click("RemoveAdsBtn");  // the offer is open already: nothing at all
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(analytics->Count("Button_Remove_Ads"), 1);

    engine::Destroy(GameObject::Find("AdsPurchase(Clone)"));
    Frame();
    // With adverts removed, a press is still reported, which takes the count from 1 to 2, but no
    // offer is built, so `opened` stays at 1.
    Configuration::instance->AddNoAds();
    Click("RemoveAdsBtn");
    EXPECT_EQ(analytics->Count("Button_Remove_Ads"), 2);
    EXPECT_EQ(opened, 1);
}

TEST_F(SettingListTest, TheOtherButtonsOpenTheirPopupsAndTheVersionShows) {
    EXPECT_EQ(list->versionText->text, "V" + engine::Application::version());
    for (auto [button, popup] : {std::pair{"LanguageBtn", "LanguageSelection"}, std::pair{"AudioSyncBtn", "AudioSync"},
                                 std::pair{"CreditsBtn", "Credit"}}) {
        SCOPED_TRACE(button);
        Click(button);
        GameObject* open = Open(popup);
        ASSERT_NE(open, nullptr);
        // Each popup is removed before the next button is pressed, so the following check cannot
        // be met by one left over.
        engine::Destroy(open);
        Frame();
    }
    // Rating opens the store page and asks no more.
    engine::UrlOpener::SetLaunching(false);
    // Empties the list of opened addresses, so the comparison after the click sees just what the
    // rate button opened. Launching is off meanwhile and is switched back on below, as the setting
    // outlives this test.
    engine::UrlOpener::TakeOpened();
    Click("RateBtn");
    EXPECT_EQ(engine::UrlOpener::TakeOpened(), std::vector<std::string>{Util::GetAppUrl()});
    // The stored 99 marks the player as not to be asked again; the fallback of 0 shows that the
    // click really wrote it.
    EXPECT_EQ(Prefs::GetInt(CONFIG_STRING::RateLater, 0), 99);
    EXPECT_EQ(analytics->Count("Button_Rate_Us"), 1);
    engine::UrlOpener::SetLaunching(true);

    Click("CloseBtn");
    // Closing hides the list and does not destroy it, so `list` can still be used here.
    EXPECT_FALSE(list->gameObject()->activeSelf());
    EXPECT_EQ(homeShown, 1);
}

TEST_F(SettingListTest, ChoosingALanguageMarksItUpdatesTheTabAtOnceAndEveryLabelAQuarterSecondLater) {
    Click("LanguageBtn");
    LanguageSelection* popup = LanguageSelection::instance;
    ASSERT_NE(popup, nullptr);
    Frame();
    // One button per language column, each in its own language; before a choice is stored the
    // language in use is marked.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"English", "English"}, {"French", "Français"}, {"Spanish", "Español"},
        {"German", "Deutsch"},  {"Indonesian", "Bahasa Indonesia"}};
    for (const auto& [column, own] : names) {
        engine::Transform* entry = popup->langContainer->Find(column);
        ASSERT_NE(entry, nullptr) << column;
        EXPECT_EQ(entry->Find("Text")->gameObject()->GetComponent<engine::Text>()->text, own);
        EXPECT_EQ(entry->Find("Active")->gameObject()->activeSelf(), column == "English") << column;
    }
    engine::Text* title = GameObject::Find("Home/SettingList/Card/Title")->GetComponent<engine::Text>();
    ASSERT_EQ(title->text, "Settings");

    // The press is made directly, without the frame that Click would run, so the checks below see
    // what changes within the press itself: the stored id, the tab's language text and the mark.
    // The title still has its old text.
    popup->langContainer->Find("German")->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Configuration::GetLanguageID().value_or(""), "German");
    // The tab shows the column name "German", not the caption "Deutsch" from the popup.
    EXPECT_EQ(list->langText->text, "German");  // at once
    EXPECT_TRUE(popup->langContainer->Find("German/Active")->gameObject()->activeSelf());
    EXPECT_EQ(title->text, "Settings");
    Run(0.25);
    // One more frame after the quarter second, so the check does not hang on whether the delay
    // ends exactly on the last frame of the run.
    Frame();
    EXPECT_EQ(title->text, "Einstellungen");

    // Reopened, the stored choice is marked; choosing another moves the mark.
    engine::Destroy(popup->gameObject());
    // Lets the destroyed popup go before the button is pressed again. The old pointer is dead
    // after this, which is why `popup` is read anew from the instance.
    Frame();
    Click("LanguageBtn");
    popup = LanguageSelection::instance;
    EXPECT_TRUE(popup->langContainer->Find("German/Active")->gameObject()->activeSelf());
    popup->langContainer->Find("French")->gameObject()->GetComponent<engine::Button>()->Press();
    // Exactly one of the two marks may show: the old one must go out in the same press that lights
    // the new one.
    EXPECT_FALSE(popup->langContainer->Find("German/Active")->gameObject()->activeSelf());
    EXPECT_TRUE(popup->langContainer->Find("French/Active")->gameObject()->activeSelf());
    Run(0.3);
    EXPECT_EQ(title->text, "Réglages");
    // The switch captions are translated as well, so "On" from the first test reads "Activé" once
    // French has been applied.
    EXPECT_EQ(Caption(list->music), "Activé");
}

}  // namespace
