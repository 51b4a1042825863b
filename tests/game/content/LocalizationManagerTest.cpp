/*
 * Loads small CSV tables into the localization manager and checks which language is picked, how
 * values are turned into display text and when labels follow a change. The fixture puts a fixed
 * table behind the static languageDataSource, while most tests also pass a table and a language to
 * GetDictionary directly. A load is announced a quarter of a second later, so the label test has
 * to run game time before it looks.
 */
#include "game/content/LocalizationManager.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/content/LocalizedText.h"
#include "game/data/Configuration.h"
#include "tests/game/GameFixture.h"

using engine::Prefs;

namespace {

// Holds the odd cases on purpose: a column without a title, a row without a key, doubled quotes,
// and a backslash followed by n, which is two characters here and not a line break.
const char* kTable =
    "Key,English,French,,ChineseSimplified\n"
    "HELLO,Hello,Bonjour,,Ni hao\n"
    "TWO_LINES,Line1\\nLine2,Ligne1\\nLigne2,,\n"
    ",orphan,orphelin,,\n"
    "QUOTED,\"Say \"\"yes\"\", please\",Dis oui,,\n";

class LocalizationTest : public GameTest {
  protected:
    LocalizationManager* manager = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        // Set before the manager is created, so its own first load already reads this table. The
        // hook is static and outlives the fixture, which is why TearDown clears it.
        LocalizationManager::languageDataSource = [] { return std::string(kTable); };
        manager = engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    }
    void TearDown() override {
        LocalizationManager::languageDataSource = nullptr;
        GameTest::TearDown();
    }
};

TEST_F(LocalizationTest, TheWantedLanguageElseEnglish) {
    struct Case {
        const char* wanted;
        const char* hello;
    };
    // German has no column and falls back to English. So does the empty name, although the table
    // has a column with an empty title.
    const Case cases[] = {
        {"French", "Bonjour"}, {"German", "Hello"}, {"ChineseSimplified", "Ni hao"}, {"", "Hello"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(manager->GetDictionary(kTable, c.wanted));
        EXPECT_EQ(manager->GetLocalizedValue("HELLO"), c.hello) << c.wanted;
    }
    EXPECT_EQ(manager->supportedList,
              (std::vector<std::string>{"Key", "English", "French", "ChineseSimplified"}));
    EXPECT_EQ(manager->GetLocalizedValue("Key"), "English") << "the title row maps Key to its title";
}

TEST_F(LocalizationTest, TheStoredChoiceWinsOverTheDevice) {
    Configuration::SetLanguageID("French");
    manager->GetDictionary(kTable);
    EXPECT_EQ(manager->GetLocalizedValue("HELLO"), "Bonjour");
}

TEST_F(LocalizationTest, TextsShowLineBreaksQuotesAndMissingKeysReadably) {
    manager->GetDictionary(kTable, "English");
    EXPECT_EQ(manager->GetLocalizedValue("TWO_LINES"), "Line1\nLine2");
    EXPECT_EQ(manager->GetLocalizedValue("QUOTED"), "Say \"yes\", please");
    EXPECT_EQ(manager->GetLocalizedValue("NEW_CHALLENGE_DESC"), "NEW CHALLENGE DESC");
    EXPECT_EQ(manager->GetLocalizedValue(""), "") << "the row with an empty key was ignored";
}

TEST_F(LocalizationTest, ATableWithoutTheLanguageOrEnglishReadsNoRows) {
    EXPECT_FALSE(manager->GetDictionary("", "English")) << "no cells";
    // The table has cells, so the load succeeds, but with neither French nor English no row is
    // read and the key comes back as its own text.
    ASSERT_TRUE(manager->GetDictionary("Key,German\nHELLO,Hallo", "French"));
    EXPECT_EQ(manager->GetLocalizedValue("HELLO"), "HELLO");
    LocalizationManager fresh;
    EXPECT_EQ(fresh.GetLocalizedValue("SOME_KEY"), "SOME_KEY") << "no table loaded: the key itself";
}

TEST_F(LocalizationTest, LabelsChangeAQuarterSecondAfterALoad) {
    Run(0.5);  // the load of the manager itself has been announced
    auto* label = engine::GameObject::Create("Label");
    auto* text = label->AddComponent<engine::Text>();
    auto* localized = label->AddComponent<LocalizedText>();
    localized->key = "HELLO";
    localized->OnEnable();  // the key was set after it woke up: refresh as a scene builder would
    EXPECT_EQ(text->text, "Hello") << "set at once when it becomes active";
    int raised = 0;
    int id = LocalizationManager::add_OnLanguageChange([&] { ++raised; });
    manager->GetDictionary(kTable, "French");
    // The checks at 0.2 s and 0.3 s lie on either side of the quarter-second delay.
    Run(0.2);
    EXPECT_EQ(raised, 0);
    Run(0.1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(text->text, "Bonjour");
    // The listener holds a reference to the local `raised`, so it is removed before the test ends.
    LocalizationManager::remove_OnLanguageChange(id);
    label->SetActive(false);
    manager->GetDictionary(kTable, "English");
    Run(0.5);
    EXPECT_EQ(text->text, "Bonjour") << "an inactive label does not follow";
}

}  // namespace
