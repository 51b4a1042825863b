// The popups' and screens' texts come from the language table the content tool generates: every
// key a popup label uses is a row of that table, and the texts the popups compose follow the
// chosen language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/content/CsvReader.h"
#include "game/content/LocalizationManager.h"
#include "game/content/LocalizedText.h"
#include "game/data/Util.h"
#include "game/scenes/SplashScreen.h"
#include "game/social/BoardItem.h"
#include "game/social/BoardManager.h"
#include "game/social/LeaderBoardUI.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

// A missing file gives an empty string and not an error, so the first test asserts that the table
// has rows before it checks any key.
std::string GeneratedTable() {
    std::ifstream in(std::filesystem::path(VELMORA_DEFAULT_CONTENT_DIR) / "localization.csv",
                     std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every test starts in French, so a text that was left in English fails the comparison.
class PopupTextsTest : public ShellTest {
  protected:
    LocalizationManager* manager = nullptr;
    void SetUp() override {
        ShellTest::SetUp();
        // Set before the component is added, so that anything the manager loads by itself comes
        // from the same table.
        LocalizationManager::languageDataSource = GeneratedTable;
        manager = engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        // Loading the grid by hand fills localizedText at once; the tests can use it without
        // running frames first.
        manager->LoadGrid(CsvReader::SplitCsvGrid(GeneratedTable()), "French");
    }
    void TearDown() override {
        LocalizationManager::languageDataSource = nullptr;
        ShellTest::TearDown();
    }
};

TEST_F(PopupTextsTest, EveryLabelKeyOfThePopupsIsInTheGeneratedTableAndShowsItsText) {
    ASSERT_TRUE(manager->localizedText && manager->localizedText->size() > 1)
        << "no language table in " << VELMORA_DEFAULT_CONTENT_DIR;
    // popup, a key it must use (its labels' keys are all checked)
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"MessagePopup", "OK"},  {"ExitPopUp", "EXIT_TITLE"},  {"Credit", "TAP_TO_CLOSE"},
        {"Tips", "HOW_TO_PLAY"}, {"RateUs", "DONT_ASK_AGAIN"}, {"LeaderBoard", "LOGIN_TO_SEE_FRIENDS"},
    };
    for (const auto& [name, mustUse] : cases) {
        engine::GameObject* popup = Util::ShowPopUp(name);
        ASSERT_NE(popup, nullptr) << name;
        std::set<std::string> used;
        // The argument true includes inactive children, so the keys of labels in hidden parts of a
        // popup are checked as well.
        for (LocalizedText* text : popup->GetComponentsInChildren<LocalizedText>(true)) {
            used.insert(text->key);
            EXPECT_TRUE(manager->localizedText->count(text->key)) << name << ": no row " << text->key;
            if (!text->gameObject()->activeInHierarchy()) continue;  // refreshed once it shows
            EXPECT_EQ(text->GetComponent<engine::Text>()->text, manager->GetLocalizedValue(text->key))
                << name << " " << text->key;
        }
        // Guards against an empty pass: a popup without any LocalizedText would go through the
        // loop above with nothing checked.
        EXPECT_TRUE(used.count(mustUse)) << name << " does not use " << mustUse;
        // Destruction completes at the end of the frame, so one frame runs before the next popup
        // opens on the same screen.
        engine::Destroy(popup);
        Frame();
    }
}

TEST_F(PopupTextsTest, TheLeaderboardsComposedTextsFollowTheLanguage) {
    // The board puts these texts together in code, so they sit on no LocalizedText label and the
    // key check of the popups would not find them missing.
    for (const char* key : {"ALL_SONGS", "YOU", "FRIEND"})
        EXPECT_TRUE(manager->localizedText->count(key)) << "no row " << key;
    ASSERT_TRUE(LeaderBoardUI::ShowBoard("Total", 30));
    BoardManager* board = BoardManager::instance;
    EXPECT_EQ(board->boardName->text, "Tous les morceaux");
    EXPECT_EQ(board->myRow->nameText->text, "Toi");

    // A change of language fills the board again.
    manager->LoadGrid(CsvReader::SplitCsvGrid(GeneratedTable()), "German");
    // The checks follow without a frame in between, so the open board must already hold the German
    // texts when this call returns.
    LocalizationManager::RaiseLanguageChange();
    EXPECT_EQ(board->boardName->text, "Alle Songs");
    EXPECT_EQ(board->myRow->nameText->text, "Du");
}

TEST_F(PopupTextsTest, TheStartUpScreensTaglineFollowsTheLanguage) {
    {
        // The inner braces end the build scope before the first frame runs.
        engine::BuildScope scope;  // as a scene is built
        SplashScreen::Build();
    }
    Frame();
    engine::GameObject* tagline = engine::GameObject::Find("LoadingScreen/Tagline");
    ASSERT_NE(tagline, nullptr);
    // The tagline is read after a frame, once the newly built label has had the chance to fetch
    // its French text.
    EXPECT_EQ(tagline->GetComponent<engine::Text>()->text, "Saute en rythme");
}

}  // namespace
