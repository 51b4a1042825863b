/*
 * Checks how reported scores are written to the profile backend and how a profile's game data
 * survives a backup and a restore. Writes go to a recording backend, so nothing leaves the
 * process. The round trips make progress, take it as JSON text, wipe the settings and components,
 * then restore it into the empty install. The refusal tests compare stored settings before and
 * after, so a partly applied backup would show up.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/social/CoreUser.h"
#include "game/social/ProfileBackend.h"
#include "game/social/UserEntry.h"
#include "tests/game/GameFixture.h"

using engine::Prefs;

namespace {

// Keeps the last value written to each path, so a test can compare the whole set of writes at
// once. A second write to the same path replaces the first and leaves no trace of the repeat.
class RecordingBackend : public ProfileBackend {
  public:
    std::map<std::string, nlohmann::json> written;
    void SetValue(const std::string& path, const nlohmann::json& value) override { written[path] = value; }
};

class SocialTest : public GameTest {
  protected:
    CoreData* core = nullptr;
    RecordingBackend backend;

    void SetUp() override {
        GameTest::SetUp();
        // Songs are named song0.mp3 to song3.mp3. Only song0 starts open, so a song opened by a
        // restore can be told from one that was open already.
        catalog.songs = FixtureCatalog::Songs(4, "LOCK");
        catalog.songs[0].type = "OPEN";
        ApplyDefaultTunables();
        FreshInstall();
        ProfileBackend::SetCurrent(&backend);
    }
    void TearDown() override {
        // The backend is a member of the fixture, so the global pointer to it is cleared before
        // the fixture is destroyed.
        ProfileBackend::SetCurrent(nullptr);
        GameTest::TearDown();
    }
    // The app as on a newly installed device: no stored settings, fresh long-lived components.
    void FreshInstall() {
        // The old components go first, then the settings, and only then are new components made,
        // so these start on empty settings. `core` is replaced here: a pointer copied before the
        // call no longer points to a living component.
        engine::World::Clear();
        Prefs::DeleteAll();
        engine::GameObject::Create("Configuration")->AddComponent<Configuration>();
        core = engine::GameObject::Create("CoreData")->AddComponent<CoreData>();
        core->ballGradient = CoreData::DefaultBallGradients();
        core->achievementList = AchievementObj::DefaultList();
        Frame();
    }
    // Every stored key with its type and value, to see that nothing changed.
    static std::map<std::string, std::string> Snapshot() {
        std::map<std::string, std::string> out;
        for (const std::string& key : Prefs::Keys()) {
            // The type is part of the text, so an integer 42 becomes "int:42" and a value
            // rewritten as another type counts as a change. Floats are printed with six decimals,
            // and a smaller difference does not show.
            std::string type = Prefs::TypeOf(key);
            std::string value = type == "int"     ? std::to_string(Prefs::GetInt(key))
                                : type == "float" ? std::to_string(Prefs::GetFloat(key))
                                                  : Prefs::GetString(key);
            out[key] = type + ":" + value;
        }
        return out;
    }
};

using CoreUserTest = SocialTest;
using UserEntryTest = SocialTest;

/* ---- scores ---- */

TEST_F(CoreUserTest, AReportedScoreBecomesTheBestScoreAndCountsIntoTheTotal) {
    CoreData::SetBestScore(10, "song1.mp3");
    auto* coreUser = engine::GameObject::Create("CoreUser")->AddComponent<CoreUser>();
    coreUser->ReportScore(50, "song0.mp3");
    EXPECT_EQ(CoreData::GetBestScore("song0.mp3"), 50);
    // The total covers the catalogue's songs: 50 for song0 and the 10 stored earlier for song1.
    EXPECT_EQ(CoreData::GetBestScore("Total"), 60);
    EXPECT_TRUE(backend.written.empty()) << "nothing is sent while not logged in";

    // Logged in: both boards are written, on the leaderboards and in the profile.
    coreUser->user = UserEntry();
    coreUser->user->auId = "u1";
    coreUser->user->profileKey = "/Users/u1";
    UserEntry rival;
    rival.auId = "u2";
    // The rival is ahead on both boards, 99 to 70 and 200 to 130, which is why the player ranks
    // second on each.
    rival.scores = {{"song2", 99}, {"Total", 200}};
    coreUser->friendList = {rival};
    coreUser->ReportScore(70, "song2.mp3");
    EXPECT_EQ(CoreData::GetBestScore("Total"), 130);
    // Board names drop the ".mp3" of the song's path. The total has grown to 10 + 50 + 70 = 130,
    // and the comparison of the whole map also fails on any extra write.
    std::map<std::string, nlohmann::json> expected = {{"/LeaderBoards/song2/u1", 70},
                                                      {"/LeaderBoards/Total/u1", 130},
                                                      {"/Users/u1/score/song2", 70},
                                                      {"/Users/u1/score/Total", 130}};
    EXPECT_EQ(backend.written, expected);
    EXPECT_EQ(coreUser->user->scores.at("song2"), 70);
    EXPECT_EQ(coreUser->user->scores.at("Total"), 130);
    EXPECT_EQ(coreUser->user->GetMyRank("song2"), 2);
    EXPECT_EQ(coreUser->user->GetMyRank("Total"), 2);
    EXPECT_EQ(coreUser->GetFriendList("song2").front().auId, "u2");
}

/* ---- backup and restore ---- */

TEST_F(UserEntryTest, ABackupRestoredOnAFreshInstallGivesTheProgressBack) {
    core->SetDiamonds(250);
    CoreData::SetOpenBall(3, false);
    CoreData::SetOpenBall(7, false);
    CoreData::SetSelectedBall(7);
    CoreData::SetOpenTheme(2, false);
    core->SetSelectedTheme(2);
    core->SetOpenSong("song1.mp3", false);
    CoreData::SetBestStars(3, "song1.mp3");
    CoreData::SetBestStars(2, "song0.mp3");
    CoreData::SetBestStars(1, "song3.mp3");  // song3 is still locked: its stars are not backed up
    Prefs::SetInt("retry", 5);
    Prefs::SetInt("perfect_count", 12);
    Prefs::SetInt("RateLater", 99);
    AchievementObj::GetByType(AchievementType::STARS_1)->SetStatus(AchievementStatus::RECEIVED);
    AchievementObj::GetByType(AchievementType::RETRY_50)->SetStatus(AchievementStatus::UNLOCK);

    UserEntry profile;
    profile.gameData = UserEntry::GetGameData();
    nlohmann::json backup = nlohmann::json::parse(profile.gameData);
    EXPECT_EQ(backup["diamonds"], 250);
    // Each ball id is wrapped in its own pair of commas, so 3 and 7 join to ",3,,7,". A search for
    // ",3," can then not match a ball numbered 13.
    EXPECT_EQ(backup["balls"], ",3,,7,");
    EXPECT_EQ(backup["song1.mp3"], "OPEN");
    EXPECT_FALSE(backup.contains("beststarssong3.mp3"));
    EXPECT_EQ(backup["achie_STARS_1"], 2);
    EXPECT_FALSE(backup.contains("achie_RETRY_50")) << "only rewards already taken are backed up";

    FreshInstall();
    // These two guards show that the wipe worked. Without them, the checks after the restore could
    // pass on values left over from before.
    ASSERT_EQ(core->GetDiamonds(), 15);
    ASSERT_FALSE(CoreData::IsOpenBall(3));

    EXPECT_TRUE(profile.RestoreGameData());
    EXPECT_EQ(core->GetDiamonds(), 250);
    // The balance is read through CoreData and from the setting itself, so a restore that updated
    // just one of them fails here.
    EXPECT_EQ(Prefs::GetInt("diamonds"), 250);
    // Ball 0 is not in the backed-up list but is open all the same.
    for (int ball : {0, 3, 7}) EXPECT_TRUE(CoreData::IsOpenBall(ball)) << ball;
    EXPECT_FALSE(CoreData::IsOpenBall(1));
    EXPECT_EQ(CoreData::GetSelectedBall(), 7);
    EXPECT_TRUE(CoreData::IsOpenTheme(2));
    EXPECT_EQ(CoreData::GetSelectedTheme(), 2);
    EXPECT_EQ(CoreData::GetSongType("song1.mp3", "LOCK"), SONGTYPE::OPEN);
    EXPECT_EQ(CoreData::GetSongType("song2.mp3", "LOCK"), SONGTYPE::LOCK);
    EXPECT_EQ(CoreData::GetBestStars("song1.mp3"), 3);
    EXPECT_EQ(CoreData::GetBestStars("song0.mp3"), 2);
    EXPECT_EQ(Prefs::GetInt("retry"), 5);
    EXPECT_EQ(Prefs::GetInt("perfect_count"), 12);
    EXPECT_EQ(Prefs::GetInt("RateLater"), 99);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("opened_song_total", -1), 0);
    EXPECT_EQ(AchievementObj::GetByType(AchievementType::STARS_1)->StoredStatus(),
              AchievementStatus::RECEIVED);
    // Two songs count: song0, open in the catalogue, and song1, opened by the backup.
    EXPECT_EQ(CoreData::SongUnlockCount(), 2);
}

TEST_F(UserEntryTest, AProfileWithScoresReopensTheirSongsAndReplacesTheLocalBestScores) {
    CoreData::SetBestScore(33, "song3.mp3");
    UserEntry profile;
    profile.gameData = UserEntry::GetGameData();
    // Profile scores use board names without the extension, so the restore has to turn "song2"
    // into the path "song2.mp3".
    profile.scores = {{"song2", 40}, {"Total", 40}};
    FreshInstall();
    CoreData::SetBestScore(5, "song1.mp3");  // played on the new device before the restore
    ASSERT_TRUE(profile.RestoreGameData());
    EXPECT_EQ(CoreData::GetBestScore("song2.mp3"), 40);
    EXPECT_EQ(CoreData::GetSongType("song2.mp3", "LOCK"), SONGTYPE::OPEN);
    // The total is the profile's 40, not 45: the 5 points scored locally on song1 are dropped, as
    // the next check shows.
    EXPECT_EQ(CoreData::GetBestScore("Total"), 40);
    EXPECT_EQ(CoreData::GetBestScore("song1.mp3"), 0);
    EXPECT_FALSE(Prefs::HasKey("Total")) << "the Total board is not a song to open";
}

TEST_F(UserEntryTest, AMalformedOrOversizedBackupIsRefusedAndChangesNothing) {
    // Builds objects inside each other around a 1, so depth 2 gives {"a":{"a":1}}. Depth 65 is the
    // first one refused, and 64 is tried at the end as the deepest accepted.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "{\"a\":";
        text += "1";
        for (int i = 0; i < depth; ++i) text += "}";
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The oversized text is well-formed and only 21 bytes over the limit, the length of its key
    // and punctuation, so its size is the sole ground for refusing it. The cut-off text already
    // holds a readable diamonds value, which must not be applied either.
    const Case cases[] = {
        {"an array", "[1,2,3]", "not a JSON object"},
        {"a string", "\"diamonds\"", "not a JSON object"},
        {"cut short", "{\"diamonds\": 900", "not a JSON object"},
        {"65 levels deep", nested(65), "deeper than 64"},
        {"over 1 MB", "{\"dailygift_date\":\"" + std::string(UserEntry::kMaxBackupBytes, 'x') + "\"}",
         "1 MB"},
    };
    core->SetDiamonds(42);
    CoreData::SetOpenBall(5, false);
    AchievementObj::GetByType(AchievementType::STARS_1)->SetStatus(AchievementStatus::RECEIVED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto before = Snapshot();
        // Emptied for each case, so that a line logged by an earlier one cannot satisfy the search
        // below.
        engine::Log::ClearRecent();
        UserEntry profile;
        profile.gameData = c.text;
        // Scores come along with the bad text because a refusal has to stop them too: writing
        // song2's 40 would change the snapshot.
        profile.scores = {{"song2", 40}};
        EXPECT_FALSE(profile.RestoreGameData());
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(core->GetDiamonds(), 42);
        bool logged = false;
        for (const std::string& line : engine::Log::Recent())
            logged = logged || (line.find("UserEntry.RestoreGameData") != std::string::npos &&
                                line.find(c.reason) != std::string::npos);
        EXPECT_TRUE(logged);
    }

    // 64 levels is still a backup; its unknown member is left out.
    UserEntry deepest;
    deepest.gameData = nested(64);
    EXPECT_TRUE(deepest.RestoreGameData());
    EXPECT_FALSE(Prefs::HasKey("a"));
}

TEST_F(UserEntryTest, ANumberMemberOutsideItsRangeIsRefusedAndTheRestIsRestored) {
    struct Case {
        const char* member;
        nlohmann::json value;
    };
    // The cases fail in different ways: far outside an int, one past its maximum of 2147483647,
    // below zero, not whole, not a number, or an int beyond the member's own range.
    const Case cases[] = {
        {"diamonds", 1e20},
        {"diamonds", -1e20},
        {"diamonds", 2147483648.0},
        {"diamonds", -5},
        {"diamonds", 12.5},
        {"diamonds", "lots"},
        {"bestscoresong0.mp3", 1e10},
        {"beststarssong0.mp3", 7},
        {"selected_ball", 12},
        {"selected_theme", -1},
        {"achie_STARS_1", 9},
        {"retry", -3},
        {"noads", 2},
        {"dailygift_number", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.value.dump());
        // Known values are stored again for each case, and they differ from the refused ones, so a
        // bad value that got through would be seen.
        core->SetDiamonds(42);
        CoreData::SetBestScore(10, "song0.mp3");
        CoreData::SetBestStars(2, "song0.mp3");
        Prefs::SetInt("retry", 5);
        auto before = Snapshot();
        engine::Log::ClearRecent();
        UserEntry profile;
        // A valid "revive" travels beside the bad member, which shows that one refusal neither
        // stops the loop nor fails the whole restore.
        profile.gameData = nlohmann::json{{c.member, c.value}, {"revive", 3}}.dump();
        EXPECT_TRUE(profile.RestoreGameData());
        auto after = Snapshot();
        // For a member that has no stored value, both lookups give an empty string, so the check
        // then means that the key is still absent.
        EXPECT_EQ(after[c.member], before[c.member]) << "the stored value stays";
        EXPECT_EQ(core->GetDiamonds(), 42);
        EXPECT_EQ(Prefs::GetInt("revive"), 3) << "the other members are restored";
        EXPECT_TRUE(Logged(std::string("UserEntry.RestoreGameData ex: ") + c.member));
    }
}

TEST_F(UserEntryTest, AnEmptyBackupOnlyReevaluatesTheAchievements) {
    core->SetDiamonds(42);
    auto before = Snapshot();
    UserEntry profile;
    EXPECT_TRUE(profile.RestoreGameData());
    EXPECT_EQ(core->GetDiamonds(), 42);
    // A restore with content writes this counter, as the round trip above shows; an empty one must
    // leave it out.
    EXPECT_FALSE(Prefs::HasKey("opened_song_total"));
    auto after = Snapshot();
    for (const auto& [key, value] : before) {
        // Searching backwards from position 0 can match only at the start, so this skips keys that
        // begin with the status prefix. Only keys present before are compared; ones added by the
        // restore are not.
        if (key.rfind(AchievementObj::PRE_STATUS, 0) == 0) continue;  // re-evaluated on purpose
        EXPECT_EQ(after[key], value) << key;
    }
}

TEST_F(UserEntryTest, ABackupWritesItsDateVersionAndTheCreationDateOnce) {
    now = engine::DateTime(2026, 12, 29, 15, 4, 5);
    UserEntry profile;
    profile.profileKey = "/Users/u1";
    profile.createdDate = "2026-12-01 09:00:00";
    profile.Backup();
    // The hour is written on a 12-hour clock without an am or pm mark, so 15:04:05 becomes
    // 03:04:05.
    EXPECT_EQ(profile.lastDate, "2026-12-29 03:04:05");
    EXPECT_EQ(backend.written.at("/Users/u1/createdDate"), "2026-12-01 09:00:00");
    EXPECT_EQ(backend.written.at("/Users/u1/gameData"), profile.gameData);
    EXPECT_TRUE(backend.written.count("/Users/u1/version"));
    EXPECT_TRUE(profile.createdDate.empty());
    // Cleared so that the map holds the second backup's writes alone. The creation date was
    // emptied by the first backup and must not be sent again.
    backend.written.clear();
    profile.Backup();
    EXPECT_FALSE(backend.written.count("/Users/u1/createdDate"));
}

}  // namespace
