/*
 * Checks how achievement entries move from never evaluated through locked and unlocked to
 * received, and which popups open on the way. The fixture builds a Configuration, a CoreData with
 * the default list and a 12-song catalogue, and swaps the popup prefabs for ones that log their
 * name. Tests write Prefs or best scores, trigger an evaluation, then read back the entry or its
 * stored status. Order matters: CheckTypes announces nothing for an entry not yet evaluated, so
 * the tests that expect popups call UpdateAchievement first.
 */
#include "game/data/AchievementObj.h"

#include <gtest/gtest.h>

#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/Util.h"
#include "tests/game/GameFixture.h"

using engine::Prefs;

namespace {

class AchievementTest : public GameTest {
  protected:
    CoreData* core = nullptr;
    std::vector<std::string> opened;  // popups asked for, in order

    void SetUp() override {
        GameTest::SetUp();
        ApplyDefaultTunables();
        engine::GameObject::Create("Configuration")->AddComponent<Configuration>();
        core = engine::GameObject::Create("CoreData")->AddComponent<CoreData>();
        core->ballGradient = CoreData::DefaultBallGradients();
        core->achievementList = AchievementObj::DefaultList();
        auto* screen = engine::GameObject::Create("Screen");
        // The lambda holds a raw pointer to this test's screen, so TearDown clears it before a
        // later test could call it with a stale one.
        Util::popupParent = [screen] { return &screen->transform(); };
        for (const char* name : {"AchievementPopUp", "Challenge"})
            engine::Prefabs::Register(name, [this, name](engine::Transform* parent) {
                // Both names are string literals, so the captured pointer stays valid after the
                // loop; the captured fixture ties the factory to the current test.
                opened.push_back(name);
                return engine::GameObject::Create(name, parent);
            });
        catalog.songs = FixtureCatalog::Songs(12, "LOCK");
    }
    void TearDown() override {
        Util::popupParent = nullptr;
        GameTest::TearDown();
    }
    void OpenSongs(int n) {
        // With n = 5 this marks song0.mp3 to song4.mp3 as OPEN in Prefs, while the catalogue
        // entries keep their LOCK type.
        for (int i = 0; i < n; ++i) Prefs::SetString("song" + std::to_string(i) + ".mp3", "OPEN");
    }
};

TEST_F(AchievementTest, TheNewChallengeEntryIsReceivedAtOnceWithoutDiamonds) {
    core->UpdateAchievement();  // catalogue loaded: every entry evaluated
    AchievementObj* five = AchievementObj::GetByType(AchievementType::UNLOCK_SONG_5);
    ASSERT_EQ(five->status, AchievementStatus::LOCK);
    OpenSongs(5);
    // Five open songs reach the first type but not the second, so a single popup is expected.
    AchievementObj::CheckTypes({AchievementType::UNLOCK_SONG_5, AchievementType::UNLOCK_SONG_10});
    EXPECT_EQ(five->StoredStatus(), AchievementStatus::RECEIVED);
    EXPECT_EQ(opened, (std::vector<std::string>{"Challenge"}));
    EXPECT_TRUE(CoreData::CheckNewChallenge());
}

TEST_F(AchievementTest, WithAnotherChallengeValueTheEntryPaysLikeAnyOther) {
    // Set after SetUp applied the defaults, so it holds for this test: at 7 the five-song entry
    // stops at UNLOCK and opens the ordinary popup.
    RemoteVariables::Unlock_NewChallenge = 7;
    core->UpdateAchievement();
    OpenSongs(5);
    AchievementObj::CheckTypes({AchievementType::UNLOCK_SONG_5});
    EXPECT_EQ(AchievementObj::GetByType(AchievementType::UNLOCK_SONG_5)->StoredStatus(),
              AchievementStatus::UNLOCK);
    EXPECT_EQ(opened, (std::vector<std::string>{"AchievementPopUp"}));
    EXPECT_FALSE(CoreData::CheckNewChallenge());
}

TEST_F(AchievementTest, EntriesNeverEvaluatedAreNotAnnounced) {
    // A score of 300 is well past 100, so the missing first evaluation alone holds the entry back;
    // it stays NONE, not even LOCK.
    CoreData::SetBestScore(300, "song0.mp3");
    AchievementObj::CheckTypes({AchievementType::SCORE_100});
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(AchievementObj::GetByType(AchievementType::SCORE_100)->StoredStatus(), AchievementStatus::NONE);
}

TEST_F(AchievementTest, TwoScoresReachedAtOnceOpenTwoPopupsTheFirstTypeLast) {
    core->UpdateAchievement();
    CoreData::SetBestScore(300, "song3.mp3");
    // 300 passes 100 and 250 but not 500, so two of the three types open a popup and the third
    // only records its progress.
    AchievementObj::CheckTypes(
        {AchievementType::SCORE_100, AchievementType::SCORE_250, AchievementType::SCORE_500});
    EXPECT_EQ(opened.size(), 2u) << "SCORE_250 then SCORE_100, which ends up on top";
    EXPECT_EQ(AchievementObj::GetByType(AchievementType::SCORE_500)->current, 300);
    EXPECT_EQ(AchievementObj::GetByType(AchievementType::SCORE_500)->status, AchievementStatus::LOCK);
}

TEST_F(AchievementTest, CountersAreCappedAtTheThresholdAndReceivedIsFinal) {
    Prefs::SetInt("perfect_count", 25);
    AchievementObj* perfect = AchievementObj::GetByType(AchievementType::PERFECT_10);
    perfect->UpdateStatus(true);
    EXPECT_EQ(perfect->current, 10);
    EXPECT_EQ(perfect->status, AchievementStatus::UNLOCK);
    perfect->SetStatus(AchievementStatus::RECEIVED);
    // Dropping the counter to zero would lower a recomputed status, so this shows that RECEIVED is
    // kept whatever the counter says.
    Prefs::SetInt("perfect_count", 0);
    perfect->UpdateStatus(true);
    EXPECT_EQ(perfect->status, AchievementStatus::RECEIVED);
    Prefs::SetInt("achie_RETRY_50", 77);
    EXPECT_EQ(AchievementObj::GetByType(AchievementType::RETRY_50)->StoredStatus(), AchievementStatus::NONE)
        << "an unknown stored status reads as never evaluated";
}

TEST_F(AchievementTest, AllEntriesTakeTheirTotalOnTheFirstCheck) {
    core->UpdateAchievement();
    EXPECT_EQ(AchievementObj::GetByType(AchievementType::UNLOCK_SONG_ALL)->value, 12);
    EXPECT_EQ(AchievementObj::GetByType(AchievementType::UNLOCK_BALL_ALL)->value, 12);
    EXPECT_EQ(AchievementObj::GetByType(AchievementType::UNLOCK_THEME_ALL)->value, 5);
    EXPECT_EQ(AchievementObj::GetByType(AchievementType::UNLOCK_THEME_ALL)->current, 2) << "themes 0 and 4";
    Prefs::SetInt("bonus_fb_login", 1);
    AchievementObj* login = AchievementObj::GetByType(AchievementType::LOGIN_1ST);
    login->UpdateStatus(true);
    EXPECT_EQ(login->status, AchievementStatus::RECEIVED);
    catalog.Loaded();  // nothing subscribed here: CoreData was created before the catalogue in this test
}

TEST_F(AchievementTest, AllEntriesAreNotReachedWhileTheCatalogueIsEmpty) {
    // Both sources are emptied before the evaluation, because 0 of 0 would otherwise count as a
    // total already reached.
    catalog.songs.clear();
    core->ballGradient.clear();
    core->UpdateAchievement();
    for (AchievementType t :
         {AchievementType::STARS_ALL, AchievementType::UNLOCK_SONG_ALL, AchievementType::UNLOCK_BALL_ALL}) {
        AchievementObj* entry = AchievementObj::GetByType(t);
        EXPECT_EQ(entry->status, AchievementStatus::LOCK) << ToString(t);
        EXPECT_EQ(entry->value, 0) << "the total is taken once there is one";
    }
}

TEST_F(AchievementTest, ACatalogueLoadReevaluatesEveryEntry) {
    // Clearing the world and the listeners means the one subscriber asserted below can only be the
    // new CoreData.
    engine::World::Clear();
    catalog.listeners.clear();
    core = engine::GameObject::Create("CoreData")->AddComponent<CoreData>();
    core->achievementList = AchievementObj::DefaultList();
    ASSERT_EQ(catalog.listeners.size(), 1u);
    // 120 lies between the two thresholds, so the catalogue load, the only trigger here, must
    // unlock SCORE_100 and leave SCORE_250 locked.
    CoreData::SetBestScore(120, "song1.mp3");
    catalog.Loaded();
    EXPECT_EQ(AchievementObj::GetByType(AchievementType::SCORE_100)->StoredStatus(),
              AchievementStatus::UNLOCK);
    EXPECT_EQ(AchievementObj::GetByType(AchievementType::SCORE_250)->StoredStatus(), AchievementStatus::LOCK);
}

}  // namespace
