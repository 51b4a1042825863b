// The settings through the real binary: the tab's switches acting on the home music, the run's
// music and the effects; the remove-ads button with adverts removed; a change of language while the
// tab shows, kept over a restart; the audio-sync calibration on the headless null device with
// scripted taps, and a stored offset moving the run's music clock by exactly its amount while the
// landings stay on the beat; every text of these screens and of the first start's consent dialog in
// the device's language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DriverScript.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

// Used in both ways of starting a run: the driver's play command and the --song argument of an
// autoplay run.
const char* kSong = "Veraduv Ovuru Zizeredav.mp3";
// The way past a first start: Accept answers the consent dialog, and the back key closes the daily
// gift that opens over the home screen. The tests look at tabs and popups after this, so neither
// may still be in front.
const std::vector<std::string> kStart = {"setpref intro int 0", "sleep 0.5", "wait 3.5", "catalogue", "sleep 0.5",
                                         "frames 3", "waitfor 10 HomeCanvas", "frames 10", "click Accept",
                                         "frames 30", "back", "frames 30"};

// Ends in a slash so that a button's name can be appended; a look at the whole card has to cut the
// slash off again.
const std::string kTab = "HomeCanvas/Tabs/Settings/Card/";

// Drops the answer indices that s() returns, so a command whose answer is checked later has to go
// through s() directly.
void Lines(Script& s, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) s(line);
}

// The song played once (so that its file is on the device and home music can play), then home.
void PlayedOnceThenHome(Script& s) {
    Lines(s, kStart);
    Lines(s, {std::string("play ") + kSong, "frames 30", "fade Home", "waitfor 10 HomeCanvas/Tabs", "frames 120",
                 "back", "frames 30"});  // the daily gift that waits opens again at home
}

// The summary line of a headless autoplay run.
json Summary(const GameRun& run) {
    // Searched from the end, so if several answers carry a result the last one wins.
    for (auto it = run.answers.rbegin(); it != run.answers.rend(); ++it)
        if (it->is_object() && it->contains("result")) return *it;
    // An empty object lets the caller's check of "result" fail with a readable message instead of
    // an exception.
    return json::object();
}

// The rows of the bundled language table, each cell with its backslash-n turned into a line break.
std::vector<std::vector<std::string>> LanguageTable() {
    std::ifstream in(std::string(VELMORA_BINARY_DIR) + "/content/localization.csv", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Starts with one open row, so rows.back() is valid from the first cell on; each line break
    // outside quotes closes a row and opens the next.
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool quoted = false;
    const std::string csv = text.str();
    for (size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        // A doubled quote inside a quoted cell stands for one quote character. This has to be
        // tested before the plain quote below, which would take the pair as an end and a new start
        // and lose the character. The cell "a ""b""" with its outer quotes reads as a "b".
        if (quoted && c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
            cell += '"';
            ++i;
        } else if (c == '"') {
            // Commas and line breaks met while this is set belong to the cell's text and end
            // nothing.
            quoted = !quoted;
        } else if (!quoted && (c == ',' || c == '\n')) {
            // The two characters become one, so the search goes on at at + 1, directly behind the
            // break just put in.
            for (size_t at = cell.find("\\n"); at != std::string::npos; at = cell.find("\\n", at + 1))
                cell.replace(at, 2, "\n");
            rows.back().push_back(cell);
            cell.clear();
            if (c == '\n') rows.emplace_back();
        } else {
            cell += c;
        }
    }
    // The line break that ends the last line has opened one more row without cells; it is no row
    // of the table.
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

// A shown text that is the English text of a row whose German differs (or begins as a filled-in
// English template does), or a key shown for want of its row ("SYNC TAP HELP").
std::vector<std::string> NotInGerman(const json& uirects) {
    const auto rows = LanguageTable();
    size_t english = 0, german = 0;
    // The columns are found by their headings, so their order in the table does not matter.
    for (size_t c = 0; !rows.empty() && c < rows[0].size(); ++c) {
        if (rows[0][c] == "English") english = c;
        if (rows[0][c] == "German") german = c;
    }
    std::set<std::string> whole, starts;
    for (size_t r = 1; r < rows.size(); ++r) {
        // A row too short for either column is passed over, which keeps both lookups below in
        // range. The LANGUAGE_NAME row is left out so that its English cell may appear on a German
        // screen.
        if (rows[r].size() <= std::max(english, german) || rows[r][0] == "LANGUAGE_NAME") continue;
        const std::string& en = rows[r][english];
        // Where both languages use the same words, a shown text cannot tell which of them it came
        // from.
        if (en == rows[r][german]) continue;
        // A text with a placeholder never shows as it stands in the table, so what precedes the
        // brace is compared. "Level {0}" would give the start "Level ". A start under four
        // characters would match too much by chance, and one that the German text shares proves
        // nothing.
        const size_t hole = en.find('{');
        if (hole == std::string::npos)
            whole.insert(en);
        else if (hole >= 4 && rows[r][german].compare(0, hole, en, 0, hole) != 0)
            starts.insert(en.substr(0, hole));
    }
    std::vector<std::string> faults;
    for (const json& item : uirects.value("items", json::array())) {
        if (item.value("kind", "") != "text") continue;
        const std::string text = item.value("text", "");
        bool english = whole.count(text) > 0;
        // rfind with position 0 matches at the very beginning of the text and nowhere else.
        for (const std::string& start : starts) english = english || text.rfind(start, 0) == 0;
        // Capitals, digits and spaces with at least one space, as in "SYNC TAP HELP". A single
        // word such as "OK" does not count as a key.
        const bool key = text.find(' ') != std::string::npos &&
                         text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ") == std::string::npos;
        if (english || key) faults.push_back(item.value("path", "") + ": \"" + text + "\"");
    }
    return faults;
}

// The script is written first and played in one go: s() returns the index of a command's answer,
// and the checks read the answers by these indices after the game has ended.
TEST(SettingsScenarios, TheSwitchesStopAndStartTheHomeMusicSilenceARunAndTheEffects) {
    Script s;
    PlayedOnceThenHome(s);
    s("home 4");
    s("frames 30");
    const size_t before = s("settings");
    s("click " + kTab + "MusicBtn");
    s("frames 40");
    const size_t musicOff = s("settings");
    // The run starts while the music switch is off, so it has to take over the stored choice by
    // itself.
    s(std::string("play ") + kSong);
    s("frames 30");
    s("tap 0.5 0.3");
    s("frames 60");
    const size_t silentRun = s("settings");
    s("fade Home");
    s("waitfor 10 HomeCanvas/Tabs");
    s("frames 60");
    s("back");  // the daily gift again
    s("frames 30");
    s("home 4");
    s("frames 30");
    const size_t stillOff = s("settings");
    s("click " + kTab + "MusicBtn");
    s("frames 60");
    const size_t musicOn = s("settings");
    s("click " + kTab + "SoundBtn");
    s("frames 60");
    s("click " + kTab + "CreditsBtn");
    // Asked straight after the press with no frames between, so an effect started by the button
    // would still be counted.
    const size_t soundOff = s("settings");
    s("frames 30");
    s("tap 0.5 0.5");
    s("frames 30");
    s("click " + kTab + "SoundBtn");
    s("frames 60");
    s("click " + kTab + "CreditsBtn");
    const size_t soundOn = s("settings");
    GameRun run = RunGame({"--headless", "--drive"}, s.text());
    // A run that ends normally gives one answer more than there are commands. With fewer, the
    // indices below could point past the end, so the test stops here and prints what the game
    // wrote.
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);

    const json& a = At(run, before);
    // The fallback given to value() is here, as in the checks below, one that fails, so a field
    // absent from the answer is not mistaken for a pass.
    EXPECT_TRUE(a.value("shown", false)) << a.dump();
    EXPECT_TRUE(a.value("musicPlaying", false)) << "home music plays: " << a.dump();
    EXPECT_EQ(a["music"].value("caption", ""), "On");
    const json& off = At(run, musicOff);
    EXPECT_FALSE(off.value("musicOn", true));
    EXPECT_FALSE(off.value("musicPlaying", true)) << off.dump();
    EXPECT_EQ(off["music"], json({{"image", false}, {"off", true}, {"caption", "Off"}}));
    const json& run1 = At(run, silentRun);
    // Unlike at home, where switching off stops the music, the run's music keeps playing at volume
    // zero.
    EXPECT_TRUE(run1.value("musicPlaying", false)) << run1.dump();
    EXPECT_EQ(run1.value("musicVolume", 1.0), 0.0) << "the run plays silent";
    EXPECT_FALSE(At(run, stillOff).value("musicPlaying", true)) << "no home music while it is off";
    const json& on = At(run, musicOn);
    EXPECT_TRUE(on.value("musicPlaying", false)) << on.dump();
    EXPECT_EQ(on["music"].value("caption", ""), "On");
    EXPECT_FALSE(At(run, soundOff).value("soundOn", true));
    EXPECT_EQ(At(run, soundOff).value("effectsPlaying", -1), 0) << At(run, soundOff).dump();
    EXPECT_GE(At(run, soundOn).value("effectsPlaying", 0), 1) << At(run, soundOn).dump();
}

// Two starts share one data folder: the first stores the preference, the second finds it already
// there when it starts.
TEST(SettingsScenarios, WithAdvertsRemovedTheRemoveAdsButtonReportsAndOpensNothing) {
    const std::string data = FreshDataFolder();
    Script before;
    Lines(before, kStart);
    before("setpref noads int 1");  // read when the app starts
    ASSERT_EQ(RunGame({"--headless", "--drive", "--data-dir", data}, before.text()).exitCode, 0);
    Script s;
    Lines(s, kStart);
    s("home 4");
    s("frames 30");
    s("events");
    s("click " + kTab + "RemoveAdsBtn");
    s("frames 30");
    const size_t events = s("events");
    const size_t offer = s("query HomeCanvas/AdsPurchase(Clone)");
    GameRun run = RunGame({"--headless", "--drive", "--data-dir", data}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);
    // The press must still be reported as an event, which also shows that the button was reached;
    // the missing popup alone would not tell.
    EXPECT_NE(At(run, events).dump().find("Button_Remove_Ads"), std::string::npos) << At(run, events).dump();
    // A query for an object that does not exist answers with ok false.
    EXPECT_FALSE(At(run, offer).value("ok", true)) << "no offer opens: " << At(run, offer).dump();
}

TEST(SettingsScenarios, ALanguageChosenWhileTheTabShowsTakesOverAtOnceAndStaysAfterARestart) {
    const std::string data = FreshDataFolder();
    Script s;
    Lines(s, kStart);
    s("home 4");
    s("frames 30");
    s("click " + kTab + "LanguageBtn");
    s("frames 30");
    s("click HomeCanvas/LanguageSelection(Clone)/Window/Languages/German");
    // Taken before any frame has passed: the button's language text has changed by now, while the
    // title is still the English one.
    const size_t atOnce = s("settings");
    const size_t titleAtOnce = s("query " + kTab + "Title");
    s("frames 15");  // the table's change notice, 0.25 s later
    // At 60 frames a second, 15 frames are exactly 0.25 s; one more keeps the check off that
    // boundary.
    s("frames 1");
    const size_t title = s("query " + kTab + "Title");
    const size_t bar = s("query HomeCanvas/BottomBar/Settings/Label");
    const size_t caption = s("settings");
    GameRun first = RunGame({"--headless", "--drive", "--data-dir", data}, s.text());
    ASSERT_EQ(first.answers.size(), s.size() + 1) << first.rawOutput.substr(0, 3000);
    EXPECT_EQ(At(first, atOnce).value("langText", ""), "German") << At(first, atOnce).dump();
    EXPECT_EQ(At(first, titleAtOnce).value("text", ""), "Settings");
    EXPECT_EQ(At(first, title).value("text", ""), "Einstellungen");
    EXPECT_EQ(At(first, bar).value("text", ""), "Einstellungen");
    EXPECT_EQ(At(first, caption)["music"].value("caption", ""), "An");

    // A second process on the same data folder. It chooses no language, so the German it shows
    // comes from what the first one stored.
    Script again;
    Lines(again, kStart);
    again("home 4");
    again("frames 30");
    const size_t restarted = again("settings");
    const size_t restartedTitle = again("query " + kTab + "Title");
    GameRun second = RunGame({"--headless", "--drive", "--data-dir", data}, again.text());
    ASSERT_EQ(second.answers.size(), again.size() + 1) << second.rawOutput.substr(0, 3000);
    EXPECT_EQ(At(second, restarted).value("languageId", ""), "German");
    EXPECT_EQ(At(second, restarted).value("langText", ""), "German");
    EXPECT_EQ(At(second, restartedTitle).value("text", ""), "Einstellungen");
}

// Each popup is opened, looked at, closed with one press and looked for again, and the tab is
// asked for after each, so a press that also left the tab would show.
TEST(SettingsScenarios, TheBackKeyClosesEachSettingsPopupAloneThenTheTabThenAsksToQuit) {
    Script s;
    Lines(s, kStart);
    s("home 4");
    s("frames 30");
    // Holds indices into the answers, not results; they can be read once the script has run.
    struct Opened {
        std::string popup;
        size_t open, closed, tab;
    };
    std::vector<Opened> opened;
    const auto backUnder = [&](const std::string& popup, const std::vector<std::string>& steps) {
        Lines(s, steps);
        // The query is placed here, between the opening steps and the back key, so it sees the
        // popup while it is open.
        Opened o{popup, s("query HomeCanvas/" + popup), 0, 0};
        s("back");
        s("frames 40");
        o.closed = s("query HomeCanvas/" + popup);
        o.tab = s("home");
        opened.push_back(o);
    };
    backUnder("LanguageSelection(Clone)", {"click " + kTab + "LanguageBtn", "frames 30"});
    // Two taps leave the calibration half done, so the key is tried in the middle of the
    // measuring.
    backUnder("AudioSync(Clone)", {"click " + kTab + "AudioSyncBtn", "frames 30", "synctap 30", "synctap 30"});
    // Sixteen taps bring the result and Accept leads on to the visual step, so the key is tried
    // there as well.
    std::vector<std::string> visualStep = {"click " + kTab + "AudioSyncBtn", "frames 30"};
    for (int k = 0; k < 16; ++k) visualStep.push_back("synctap 30");
    visualStep.push_back("click HomeCanvas/AudioSync(Clone)/Window/ResultButtons/AcceptBtn");
    backUnder("AudioSync(Clone)", visualStep);
    const size_t offset = s("sync");
    backUnder("Credit(Clone)", {"click " + kTab + "CreditsBtn", "frames 30"});
    // With no popup left, one press leads from tab 4 to tab 0, and the next one, at home, brings
    // the question whether to quit.
    s("back");
    s("frames 30");
    const size_t home = s("home");
    s("back");
    s("frames 30");
    const size_t exit = s("query HomeCanvas/ExitPopUp(Clone)");
    GameRun run = RunGame({"--headless", "--drive"}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);

    for (const Opened& o : opened) {
        SCOPED_TRACE(o.popup);
        EXPECT_TRUE(At(run, o.open).value("active", false)) << At(run, o.open).dump();
        EXPECT_FALSE(At(run, o.closed).value("ok", true)) << "closed: " << At(run, o.closed).dump();
        EXPECT_EQ(At(run, o.tab).value("tab", -1), 4) << "the tab stays: " << At(run, o.tab).dump();
    }
    // The taps were 30 ms late, which is 0.030 s. Accept has already taken the offset over, so
    // closing the visual step with the back key does not lose it.
    EXPECT_NEAR(At(run, offset).value("audioOffset", 0.0), 0.030, 0.002) << "accepted before the key";
    EXPECT_EQ(At(run, home).value("tab", -1), 0) << At(run, home).dump();
    EXPECT_TRUE(At(run, exit).value("active", false)) << At(run, exit).dump();
}

TEST(SettingsScenarios, ScriptedTapsCalibrateTheAudioSyncAndTheAcceptedOffsetIsStored) {
    Script s;
    for (const std::string& line : kStart) s(line);
    s("popup AudioSync");
    s("frames 20");
    // Sixteen equal taps complete a round; the result must then be their common 40 ms.
    for (int k = 0; k < 16; ++k) s("synctap 40");
    const size_t exact = s("sync");
    s("click HomeCanvas/AudioSync(Clone)/Window/ResultButtons/AcceptBtn");
    const size_t accepted = s("sync");
    s("click HomeCanvas/AudioSync(Clone)/Window/VisualButtons/DoneBtn");
    s("frames 40");
    // Again, with +-30 ms of jitter around 40 ms and two wild taps.
    s("popup AudioSync");
    s("frames 20");
    // Seven pairs that cancel out, so these fourteen taps lie between 10 and 70 ms and average
    // exactly 40. The first round's 40 ms is in force by now, and 40 is expected again, not 0:
    // taps are not measured from the stored offset.
    for (int j : {30, -30, 20, -20, 10, -10, 25, -25, 15, -15, 5, -5, 30, -30}) s("synctap " + std::to_string(40 + j));
    s("synctap 210");
    s("synctap -180");
    const size_t jittered = s("sync");
    const size_t prefs = s("prefs");
    GameRun run = RunGame({"--headless", "--drive"}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);

    const json& first = At(run, exact);
    EXPECT_EQ(first.value("step", ""), "result") << first.dump();
    EXPECT_NEAR(first.value("offsetMs", 0.0), 40.0, 2.0) << first.dump();
    EXPECT_NEAR(At(run, accepted).value("audioOffset", 0.0), 0.040, 0.002) << At(run, accepted).dump();
    EXPECT_EQ(At(run, accepted).value("step", ""), "visual");

    const json& second = At(run, jittered);
    EXPECT_NEAR(second.value("offsetMs", 0.0), 40.0, 5.0) << second.dump();
    // The offset alone would not show that the wild taps were left out: with them the plain mean
    // is (560 + 210 - 180) / 16, about 36.9 ms, still within the 5 ms allowed.
    EXPECT_EQ(second.value("dropped", -1), 2) << second.dump();
    EXPECT_TRUE(At(run, prefs).dump().find("audio_sync") != std::string::npos) << At(run, prefs).dump();
}

TEST(SettingsScenarios, AStoredOffsetMovesTheRunsMusicClockByExactlyThatAndLandingsStayOnTheBeat) {
    const std::string data = FreshDataFolder();
    Script s;
    for (const std::string& line : kStart) s(line);
    // Set before the song starts, in seconds: 0.12 is 120 ms.
    s("setpref audio_sync float 0.12");
    s(std::string("play ") + kSong);
    s("frames 30");
    s("tap 0.5 0.3");
    s("frames 90");
    const size_t running = s("sync");
    GameRun driven = RunGame({"--headless", "--drive", "--data-dir", data}, s.text());
    ASSERT_EQ(driven.answers.size(), s.size() + 1) << driven.rawOutput.substr(0, 3000);
    const json& state = At(driven, running);
    ASSERT_TRUE(state.contains("runClock")) << state.dump();
    EXPECT_NEAR(state.value("latency", 0.0), 0.12, 1e-6);
    // The run's clock trails the music by the offset: with the music at 10.00 s it stands at 9.88
    // s. Both values come from one answer, so no frame lies between them.
    EXPECT_NEAR(state.value("musicPosition", 0.0) - state.value("runClock", 0.0), 0.12, 1e-5) << state.dump();

    // A second process without the driver plays the song by itself on the same data folder and so
    // with the stored offset; the fixed seed keeps the run repeatable.
    GameRun played = RunGame({"--headless", "--data-dir", data, "--seed", "7", "--song", kSong, "--autoplay",
                              "--endless", "1"},
                             "");
    ASSERT_EQ(played.exitCode, 0) << played.rawOutput.substr(0, 3000);
    const json summary = Summary(played);
    ASSERT_EQ(summary.value("result", ""), "completed") << summary.dump();
    EXPECT_LE(summary["songLandingErrorMaxFrames"].get<double>(), 1.0) << summary.dump();
}

// Runs the script on a German device and checks that no screen listed (answer index, name) shows
// an English text or a bare key.
GameRun RunInGerman(const Script& s, const std::vector<std::pair<size_t, std::string>>& screens) {
    // The game inherits the environment, so this sets the device's language. The fresh data folder
    // holds no earlier choice of language, and the variable is removed afterwards so that later
    // tests do not start in German.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    GameRun run = RunGame({"--headless", "--drive", "--data-dir", FreshDataFolder()}, s.text());
    unsetenv("LC_ALL");
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be used
    // in a function that returns one.
    EXPECT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);
    for (const auto& [at, path] : screens) {
        SCOPED_TRACE(path);
        const json& answer = At(run, at);
        EXPECT_TRUE(answer.value("ok", false)) << answer.dump();
        // An empty or barely built screen would have no English text either, so a few items must
        // be there.
        EXPECT_GE(answer.value("items", json::array()).size(), 3u) << answer.dump();
        for (const std::string& fault : NotInGerman(answer)) ADD_FAILURE() << fault;
    }
    return run;
}

TEST(SettingsScenarios, OnAGermanDeviceTheConsentDialogAndEverySettingsScreenSpeakGerman) {
    const std::string popups = "HomeCanvas/";
    Script s;
    std::vector<std::pair<size_t, std::string>> screens;
    // Records the answer's index with the path; the path later names the screen in a failure.
    const auto look = [&](const std::string& path) { screens.push_back({s("uirects " + path), path}); };
    // Walked line by line instead of through Lines, because the consent dialog has to be looked at
    // just before Accept closes it.
    for (const std::string& line : kStart) {
        if (line == "click Accept") look("AdsManager/GDPR");
        s(line);
    }
    s("home 4");
    s("frames 30");
    look(kTab.substr(0, kTab.size() - 1));
    s("click " + kTab + "MusicBtn");
    s("click " + kTab + "SoundBtn");
    // The same card once more with both switches turned, so the captions of the off state are
    // checked too.
    look(kTab.substr(0, kTab.size() - 1));
    s("click " + kTab + "LanguageBtn");
    s("frames 30");
    look(popups + "LanguageSelection(Clone)");
    s("back");
    s("frames 30");
    s("click " + kTab + "AudioSyncBtn");
    s("frames 20");
    // Five taps show the texts of a measurement under way, and eleven more make the sixteen that
    // bring up the result; Accept then gives the visual step, the third look at this popup.
    for (int k = 0; k < 5; ++k) s("synctap 20");
    look(popups + "AudioSync(Clone)");
    for (int k = 0; k < 11; ++k) s("synctap 20");
    look(popups + "AudioSync(Clone)");
    s("click " + popups + "AudioSync(Clone)/Window/ResultButtons/AcceptBtn");
    look(popups + "AudioSync(Clone)");
    s("click " + popups + "AudioSync(Clone)/Window/VisualButtons/DoneBtn");
    s("frames 40");
    s("click " + kTab + "CreditsBtn");
    s("frames 30");
    look(popups + "Credit(Clone)");
    const GameRun run = RunInGerman(s, screens);
    // The first look is the consent dialog. The other checks show that no English is left; this
    // one shows that a German word is really there.
    EXPECT_NE(At(run, screens[0].first).dump().find("Zustimmen"), std::string::npos) << At(run, screens[0].first).dump();
}

TEST(SettingsScenarios, OnAGermanDeviceTheBallPageAndTheFreeGiftsSpeakGerman) {
    Script s;
    std::vector<std::pair<size_t, std::string>> screens;
    Lines(s, kStart);
    s("home 2");
    s("frames 30");
    // The name here is a label for failure messages and need not be a path.
    screens.push_back({s("uirects HomeCanvas/Tabs/Balls"), "balls"});
    s("home 0");
    s("popup FreeVideo");
    s("frames 30");
    screens.push_back({s("uirects HomeCanvas/FreeVideo(Clone)"), "free gifts"});
    // The returned run is not needed, since the checks are made inside.
    RunInGerman(s, screens);
}

}  // namespace
