/*
 * Checks how each setting is resolved and where the result goes. A usable remote value comes
 * first, then the copy kept in Prefs, then the built-in default, and the winner is written both to
 * a static field and back to Prefs. That write is what lets an offline start reuse the last remote
 * values. Updates are triggered in three ways here: by a remote notification, by the fallback
 * three seconds after creation, or by calling HandleRemoteUpdate directly. The static fields
 * outlive the component, so a test that imitates a restart has to reset them itself.
 */
#include "game/data/RemoteVariables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "engine/platform/Application.h"

#include "tests/game/GameFixture.h"

using engine::Prefs;

namespace {

class RemoteVariablesTest : public GameTest {
  protected:
    // Creates the component without advancing time, so each test chooses what triggers the update.
    // The pointer must not be used after World::Clear, nor, for a second copy, after the frame in
    // which that copy removes itself.
    RemoteVariables* Create() {
        return engine::GameObject::Create("RemoteVariables")->AddComponent<RemoteVariables>();
    }
};

TEST_F(RemoteVariablesTest, FirstStartWithoutNetworkAppliesEveryDefaultAfterThreeSeconds) {
    Create();
    // 2.9 and then 0.2 more seconds put one check on each side of the three-second fallback.
    Run(2.9);
    EXPECT_FALSE(RemoteVariables::loaded) << "nothing is applied before the fallback";
    EXPECT_FALSE(Prefs::HasKey("BallSpeed"));
    Run(0.2);
    ASSERT_TRUE(RemoteVariables::loaded);

    // The stored DefaultThemeNew counts from 1 and the field from 0, so the default 5 becomes
    // theme 4.
    EXPECT_EQ(RemoteVariables::DefaultTheme, 4);
    EXPECT_FLOAT_EQ(RemoteVariables::AdsTime, 120);
    EXPECT_FLOAT_EQ(RemoteVariables::BallSpeed, 4.5f);
    EXPECT_FLOAT_EQ(RemoteVariables::Block_PerfectSize, 0.02f);
    EXPECT_EQ(RemoteVariables::Block_Total, 5);
    EXPECT_EQ(RemoteVariables::CharacterPrice, 50);
    EXPECT_FALSE(RemoteVariables::EnablePokkt);
    EXPECT_EQ(RemoteVariables::DataVersion, "4.0");
    EXPECT_EQ(RemoteVariables::LanguageVersion, "2.0");
    EXPECT_EQ(RemoteVariables::Distance_MinMax1, (FloatPair{1, 4}));
    EXPECT_EQ(RemoteVariables::Distance_MinMax4, (FloatPair{4, 5}));

    // Every key of the table is stored with its default; the two rows without a key are not.
    struct Stored {
        const char* key;
        // The type is compared as well as the number, because Prefs remembers it: PushNewSongDate
        // is the float 2, while Video_LocalSong is the int 2.
        const char* type;
        double value;
    };
    const Stored floats[] = {{"BallSpeed", "float", 4.5},
                             {"FingerSensitivity", "float", 3},
                             {"FingerSpeed", "float", 30},
                             {"CameraFollowSpeed", "float", 30},
                             {"JumpHeight", "float", 5},
                             {"Block_MaxDistance", "float", 4.5},
                             {"Block_Span", "float", 9},
                             {"FixLatency_Superpowered", "float", 0},
                             {"UpSpeedMax", "float", 1.2},
                             {"Block_DeltaSize", "float", 0.25},
                             {"Block_PerfectSize", "float", 0.02},
                             {"Block_MaxSize", "float", 6},
                             {"Block_MinSize", "float", 1},
                             {"Block_Sag", "float", 0.65},
                             {"Block_MovingTime", "float", 0.6},
                             {"PushNewSongDate", "float", 2},
                             {"Block_Total", "int", 5},
                             {"UpSpeedFromScore", "int", 30},
                             {"ContinueMax", "int", 1},
                             {"Block_EndlessMovingOnly", "int", 1},
                             {"Video_LocalSong", "int", 2},
                             {"EnableCBCrosspromotion", "int", 0},
                             {"EnablePokkt", "int", 0},
                             {"PriceBall", "int", 50},
                             {"PriceTheme", "int", 20},
                             {"Tutorial_AdsStar", "int", 2},
                             {"Block_PerfectTrigger", "int", 5},
                             {"Block_BadTrigger", "int", 5},
                             {"UnlockAllSongs", "int", 0},
                             {"DiamondsRate", "int", 10},
                             {"StarBonus", "int", 10},
                             {"BurstMarketing", "int", 1},
                             {"DefaultThemeNew", "int", 5},
                             {"DiamondsVideoBonus", "int", 20},
                             {"RateAtScore", "int", 200},
                             {"RateAtPlayCount", "int", 5},
                             {"Unlock_NewChallenge", "int", 5},
                             {"Distance_Interval", "int", 20}};
    for (const Stored& s : floats) {
        EXPECT_EQ(Prefs::TypeOf(s.key), s.type) << s.key;
        // The table holds doubles, and a number such as 0.02 differs between double and float, so
        // the expected value is narrowed before it is compared.
        if (std::string(s.type) == "float")
            EXPECT_FLOAT_EQ(Prefs::GetFloat(s.key), static_cast<float>(s.value)) << s.key;
        else
            EXPECT_EQ(Prefs::GetInt(s.key), static_cast<int>(s.value)) << s.key;
    }
    // Only the type is checked here, since the default addresses depend on the content folder in
    // use.
    for (const char* key : {"ConfigPathNew2", "DataPath", "DataVersion", "LanguageVersion",
                            "Distance_MinMax1", "Distance_MinMax2", "Distance_MinMax3", "Distance_MinMax4"})
        EXPECT_EQ(Prefs::TypeOf(key), "string") << key;
    // A pair is stored as its text, not as two numbers.
    EXPECT_EQ(Prefs::GetString("Distance_MinMax3"), "3:5");
    // These two rows have no key, so their values can come neither from the remote side nor from
    // the store.
    EXPECT_FALSE(Prefs::HasKey("AdsTime"));
    EXPECT_FALSE(Prefs::HasKey("DataCategory"));
}

// The fallback has already set loaded by the time the notification arrives, and that must not stop
// the later values from being applied.
TEST_F(RemoteVariablesTest, ANotificationAfterTheFallbackReplacesEveryValue) {
    Create();
    Run(3.1);
    ASSERT_TRUE(RemoteVariables::loaded);
    remote->values = {{"BallSpeed", 6.5},
                      {"DefaultThemeNew", 1},
                      {"EnablePokkt", 2},
                      {"EnableCBCrosspromotion", 1},
                      {"AdsTime", 5},
                      {"Distance_MinMax2", "10:25"},
                      {"Distance_MinMax3", "10:"},
                      {"PriceBall", 75},
                      {"DataPath", "https://cdn.example/songs/"}};
    Run(1.9);
    remote->Notify();
    EXPECT_TRUE(RemoteVariables::loaded);
    EXPECT_FLOAT_EQ(RemoteVariables::BallSpeed, 6.5f);
    // The remote number 1 is the first theme, so the field becomes 1 - 1 = 0.
    EXPECT_EQ(RemoteVariables::DefaultTheme, 0);
    EXPECT_EQ(Prefs::GetInt("DefaultThemeNew"), 1) << "the resolved value is stored, not the property";
    EXPECT_FALSE(RemoteVariables::EnablePokkt) << "only exactly 1 means true";
    EXPECT_TRUE(RemoteVariables::EnableCBCrosspromotion);
    EXPECT_FLOAT_EQ(RemoteVariables::AdsTime, 120) << "a remote AdsTime key has no effect";
    EXPECT_EQ(RemoteVariables::Distance_MinMax2, (FloatPair{10, 25}));
    // The pair stays at its earlier 3 and 5. It does not become the 1 and 4 that ParseFloatPair
    // gives for unreadable text, so the text has to be refused before that result is used.
    EXPECT_EQ(RemoteVariables::Distance_MinMax3, (FloatPair{3, 5})) << "a malformed pair is refused";
    EXPECT_EQ(Prefs::GetString("Distance_MinMax3"), "3:5");
    EXPECT_EQ(RemoteVariables::CharacterPrice, 75);
    EXPECT_EQ(RemoteVariables::DataPath, "https://cdn.example/songs/");
}

TEST_F(RemoteVariablesTest, AnOfflineStartAfterAnOnlineOneKeepsTheLastRemoteValues) {
    Create();
    remote->values = {{"BallSpeed", 7.0}, {"Block_Total", 9}, {"DataVersion", "4.2"}};
    remote->Notify();
    ASSERT_FLOAT_EQ(RemoteVariables::BallSpeed, 7.0f);

    // Next run: same stored settings, no remote values.
    engine::World::Clear();
    // The static fields would still hold 7.0 and 9 without this, and the test would pass even if
    // nothing had been stored. Prefs is left alone on purpose, because it stands for what survives
    // a restart.
    RemoteVariables::ResetForTests();
    remote->values = nlohmann::json::object();
    Create();
    Run(3.1);
    EXPECT_FLOAT_EQ(RemoteVariables::BallSpeed, 7.0f);
    EXPECT_EQ(RemoteVariables::Block_Total, 9);
    EXPECT_EQ(RemoteVariables::DataVersion, "4.2");
    // JumpHeight was never sent, so the first update stored its default and the second start finds
    // that.
    EXPECT_FLOAT_EQ(RemoteVariables::JumpHeight, 5.0f);
}

TEST_F(RemoteVariablesTest, OpeningTheStartUpSceneAgainNeitherSubscribesNorFallsBackTwice) {
    Create();
    Run(3.1);
    ASSERT_EQ(remote->listeners.size(), 1u);
    RemoteVariables* first = RemoteVariables::instance;
    // The second copy destroys itself, which would leave a plain pointer dangling. The Ref gives
    // null once its target is gone.
    engine::Ref<RemoteVariables> again(Create());
    Frame();
    EXPECT_EQ(remote->listeners.size(), 1u);
    EXPECT_EQ(again.get(), nullptr) << "the later copy removed itself";
    EXPECT_EQ(RemoteVariables::instance, first);
    // The missing key serves as a probe: another fallback would write every default again and
    // bring it back. The 3.5 seconds that follow are longer than the fallback delay.
    Prefs::DeleteKey("BallSpeed");
    Run(3.5);
    EXPECT_FALSE(Prefs::HasKey("BallSpeed")) << "no second fallback ran";
}

// Each key holds a value of the wrong type. Nothing is converted: the float 2.5 stored for an int
// key gives the default 5, not 2.
TEST_F(RemoteVariablesTest, UnreadableStoredCopiesGiveTheDefault) {
    Prefs::SetString("BallSpeed", "fast");
    Prefs::SetFloat("Block_Total", 2.5f);
    Prefs::SetInt("DataVersion", 3);
    EXPECT_FLOAT_EQ(RemoteVariables::UpdateFloat("BallSpeed", 4.5f), 4.5f);
    EXPECT_EQ(RemoteVariables::UpdateInt("Block_Total", 5), 5);
    EXPECT_EQ(RemoteVariables::UpdateString("DataVersion", "4.0"), "4.0");
    EXPECT_EQ(Prefs::TypeOf("BallSpeed"), "float") << "the resolved value replaces the unreadable copy";
    EXPECT_EQ(Prefs::TypeOf("Block_Total"), "int");
}

TEST_F(RemoteVariablesTest, ARemoteValueOutsideItsRangeIsRefusedAndTheEarlierValueStays) {
    Create();
    // 9 differs from the default 5, so a refusal that keeps the earlier value can be told from one
    // that falls back to the default.
    remote->values = {{"Block_Total", 9}};
    remote->Notify();
    ASSERT_EQ(RemoteVariables::Block_Total, 9);
    using R = RemoteVariables;
    struct Case {
        const char* key;
        nlohmann::json value;
        // Reads the static field after the notification. Returning double lets int, bool and float
        // settings share one table.
        std::function<double()> applied;
        double kept;
    };
    // Some values are refused for their size, and others would not survive conversion: 1e39 is a
    // valid double but lies above the largest float, about 3.4e38. In "5:4" each number is
    // acceptable alone, but the minimum exceeds the maximum. Theme numbers 0 and 9 would become -1
    // and 8, outside the eight themes numbered 0 to 7.
    const Case cases[] = {
        {"Block_Total", 2'000'000'000, [] { return R::Block_Total; }, 9},
        {"Block_Total", 2000, [] { return R::Block_Total; }, 9},
        {"Block_Total", 0, [] { return R::Block_Total; }, 9},
        {"JumpHeight", 1e39, [] { return R::JumpHeight; }, 5},
        {"JumpHeight", -5, [] { return R::JumpHeight; }, 5},
        {"Block_Span", 0, [] { return R::Block_Span; }, 9},
        {"Block_MovingTime", 0, [] { return R::Block_MovingTime; }, 0.6f},
        {"UpSpeedMax", 100, [] { return R::UpSpeedMax; }, 1.2f},
        {"FingerSensitivity", 0, [] { return R::FingerSensitivity; }, 3},
        {"Distance_MinMax1", "1000:2000", [] { return R::Distance_MinMax1[1]; }, 4},
        {"Distance_MinMax4", "5:4", [] { return R::Distance_MinMax4[0]; }, 4},
        {"Distance_MinMax2", "abc", [] { return R::Distance_MinMax2[0]; }, 2},
        {"Distance_MinMax3", "4:x", [] { return R::Distance_MinMax3[1]; }, 5},
        {"PriceBall", -50, [] { return R::CharacterPrice; }, 50},
        {"PriceTheme", -1, [] { return R::ThemePrice; }, 20},
        {"ContinueMax", -1, [] { return R::MaxContinue; }, 1},
        {"DefaultThemeNew", 0, [] { return R::DefaultTheme; }, 4},
        {"DefaultThemeNew", 9, [] { return R::DefaultTheme; }, 4},
        {"RateAtScore", INT32_MAX, [] { return R::ScoreToRate; }, 200},
        {"Block_PerfectTrigger", INT32_MIN, [] { return R::Block_PerfectTrigger; }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.dump());
        // The set is rebuilt for each row, so exactly one value in it is bad. When the row's key
        // is Block_Total itself, the 9 is overwritten and can only come back from the stored copy.
        remote->values = {{"Block_Total", 9}};
        remote->values[c.key] = c.value;
        engine::Log::ClearRecent();
        remote->Notify();
        EXPECT_FLOAT_EQ(static_cast<float>(c.applied()), static_cast<float>(c.kept));
        // The word before the key names the source of the refused value; the next test expects
        // "stored" in its place.
        EXPECT_TRUE(Logged(std::string("remote ") + c.key)) << "the refusal is logged";
    }
    EXPECT_EQ(Prefs::GetInt("Block_Total"), 9) << "the stored copy was not replaced";
    EXPECT_EQ(Prefs::GetString("Distance_MinMax1"), "1:4");
}

// The range check covers the player's stored copy too, so a number saved before the check existed
// cannot get in that way.
TEST_F(RemoteVariablesTest, AStoredValueOutsideItsRangeFromAnEarlierVersionGivesTheDefault) {
    using R = RemoteVariables;
    struct Case {
        const char* key;
        // A callable, because the keys need different Prefs setters.
        std::function<void()> store;
        std::function<double()> applied;
        double expected;
    };
    const Case cases[] = {
        {"Block_Total", [] { Prefs::SetInt("Block_Total", 2'000'000'000); }, [] { return R::Block_Total; },
         5},
        {"JumpHeight", [] { Prefs::SetFloat("JumpHeight", INFINITY); }, [] { return R::JumpHeight; }, 5},
        {"Block_Span", [] { Prefs::SetFloat("Block_Span", 0); }, [] { return R::Block_Span; }, 9},
        {"ContinueMax", [] { Prefs::SetInt("ContinueMax", -3); }, [] { return R::MaxContinue; }, 1},
        {"Distance_MinMax2", [] { Prefs::SetString("Distance_MinMax2", "-900:900"); },
         [] { return R::Distance_MinMax2[0]; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.store();
        engine::Log::ClearRecent();
        Create()->HandleRemoteUpdate();
        EXPECT_FLOAT_EQ(static_cast<float>(c.applied()), static_cast<float>(c.expected));
        EXPECT_TRUE(Logged(std::string("stored ") + c.key));
        // The second update should find the default that the first one wrote back. If the bad copy
        // were still there, it would be refused and logged at every start.
        engine::Log::ClearRecent();
        RemoteVariables::instance->HandleRemoteUpdate();
        EXPECT_FALSE(Logged(c.key)) << "the default replaced the stored copy";
        // Removes the component so that the next row's Create is not a later copy, which would
        // remove itself.
        engine::World::Clear();
    }
}

TEST_F(RemoteVariablesTest, TheBundledRemoteSettingsAreAllWithinTheirRanges) {
    std::ifstream in(std::string(VELMORA_BINARY_DIR) + "/content/remote-config.json");
    // Stops here if the file cannot be opened, since parsing an unreadable stream would throw and
    // hide the reason.
    ASSERT_TRUE(in) << "the build writes the content folder";
    remote->values = nlohmann::json::parse(in);
    engine::Log::ClearRecent();
    Create()->HandleRemoteUpdate();
    EXPECT_FALSE(Logged("refused"));
    // Compared with the file's own numbers, so the settings can be edited without touching this
    // test. Both keys must be present, because get on a missing entry throws.
    EXPECT_EQ(RemoteVariables::Block_Total, remote->values["Block_Total"].get<int>());
    EXPECT_FLOAT_EQ(RemoteVariables::Block_PerfectSize, remote->values["Block_PerfectSize"].get<float>());
}

TEST_F(RemoteVariablesTest, ARemoteAddressIsTakenOnlyOverHttpOrInsideTheContentFolder) {
    // Set without a trailing slash, while the built-in addresses below start with one added.
    engine::Application::SetContentUrl("file:///opt/velmora/content");
    const std::string own = "file:///opt/velmora/content/";
    struct Case {
        const char* key;
        std::string address;
        bool taken;
    };
    // The http scheme is matched in either case, but a file address has to begin with the content
    // folder exactly as written. The slash after the folder matters: "content-other" starts with
    // the same letters and is still outside. Two dots lead out of the folder whether written
    // plainly or as %2e%2e, and a line break is refused even in an https address.
    const Case cases[] = {
        {"ConfigPathNew2", "https://cdn.example/velmora/songconfig.json", true},
        {"ConfigPathNew2", "HTTP://cdn.example/songconfig.json", true},
        {"ConfigPathNew2", own + "v2/songconfig.json", true},
        {"ConfigPathNew2", "file:///etc/passwd", false},
        {"ConfigPathNew2", "/etc/passwd", false},
        {"ConfigPathNew2", "FILE:///opt/velmora/content/songconfig.json", false},
        {"ConfigPathNew2", own + "../../../etc/passwd", false},
        {"ConfigPathNew2", own + "%2e%2e/%2e%2e/etc/passwd", false},
        {"DataPath", "file:///opt/velmora/content-other/", false},
        {"DataPath", "file:///home/player/", false},
        {"DataPath", "ftp://cdn.example/songs/", false},
        {"DataPath", "https://cdn.example/songs/\r\nX-Injected: 1", false},
        {"DataPath", own + "songs/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // Clears the copy stored by the row before. Otherwise a refused address would give way to
        // the last accepted one instead of the built-in one.
        Prefs::DeleteAll();
        remote->values = {{c.key, c.address}};
        engine::Log::ClearRecent();
        Create()->HandleRemoteUpdate();
        const bool data = std::string(c.key) == "DataPath";
        const std::string& applied = data ? RemoteVariables::DataPath : RemoteVariables::ConfigPath;
        // Both defaults are built from the content folder: the folder itself for DataPath, and a
        // file in it for ConfigPath.
        const std::string builtIn = data ? own : own + "songconfig.json";
        EXPECT_EQ(applied, c.taken ? c.address : builtIn);
        EXPECT_EQ(Logged(std::string("remote ") + c.key), !c.taken);
        engine::World::Clear();
    }

    // The same check applies to an address stored by an earlier version; the category list's
    // address is never taken from outside at all.
    Prefs::SetString("ConfigPathNew2", "file:///etc/passwd");
    remote->values = {{"DataCategory", "file:///etc/passwd"}};
    Create()->HandleRemoteUpdate();
    EXPECT_EQ(RemoteVariables::ConfigPath, own + "songconfig.json");
    EXPECT_EQ(RemoteVariables::DataCategory, own + "categories.json");
    // The content address is global to the process, so it is put back for the tests that run
    // afterwards.
    engine::Application::SetContentUrl("");
}

// One bad half spoils the whole pair: "10:" gives 1 and 4, not 10 and 4. Spaces and signs are
// accepted and a third part is ignored, but fractions, hexadecimal, trailing letters and numbers
// too big for an int are refused. The order of the two numbers is not checked at this stage; the
// settings update does that.
TEST(RemoteVariablesPair, ParsesTwoWholeNumbersElseGivesOneToFour) {
    struct Case {
        const char* text;
        FloatPair expected;
    };
    const Case cases[] = {
        {"3:7", {3, 7}},           {"10:25", {10, 25}}, {"-2:4", {-2, 4}}, {" 2 : 5 ", {2, 5}},
        {"1:2:3", {1, 2}},         {"3.5:7", {1, 4}},   {"3", {1, 4}},     {"", {1, 4}},
        {"10:", {1, 4}},           {":", {1, 4}},       {"a:b", {1, 4}},   {"3:7x", {1, 4}},
        {"99999999999:1", {1, 4}}, {"0x10:2", {1, 4}},  {"+4:+5", {4, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoteVariables::ParseFloatPair(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
