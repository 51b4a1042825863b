/*
 * Sets up a playable run together with the in-game screens, so that tests can drive it by queued
 * input and counted frames. SetUp first puts the catalogue, the prefs and the store, settings and
 * language components in place, then builds the scene, hangs the screens on a canvas and hands
 * them to the scene's ui object. Helpers then bring a run to its fall or to a tutorial pause, and
 * others read the recorded analytics events.
 */
#pragma once
// The gameplay test scene with the real in-game screens on a canvas (continue offer, pause,
// results) and its back key, the progress store, the settings, a small language table and a song
// catalogue whose first song is the one being played.
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/LocalizationManager.h"
#include "game/content/SongCatalog.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/ui/ingame/ContinueUI.h"
#include "game/ui/ingame/ContinueUILayout.h"
#include "game/ui/ingame/GameCompletedUI.h"
#include "game/ui/ingame/GameCompletedUILayout.h"
#include "game/ui/ingame/GameSceneBackKey.h"
#include "game/ui/ingame/PauseUI.h"
#include "game/ui/ingame/PauseUILayout.h"
#include "tests/game/gameplay/GameplayFixture.h"

// The lists are filled directly by the test. onSongListLoaded drops its callback, so code that
// waits for the load is never called back.
class ListCatalog : public SongCatalog {
  public:
    std::vector<Item> songs;
    std::vector<Item> local;
    const std::vector<Item>& songList() const override { return songs; }
    const std::vector<Item>& localSongList() const override { return local; }
    void onSongListLoaded(std::function<void()>) override {}
};

class InGameTest : public GameplayTest {
  protected:
    void SetUp() override {
        GameplayTest::SetUp();
        RemoteVariables::StarBonus = 10;
        catalog.songs = {Item("song.mp3", "Song", 120, 1.0f, 0, "OPEN", 1),
                         Item("next.mp3", "Next", 120, 1.0f, 100, "LOCK", 1)};
        SongCatalog::SetCurrent(&catalog);
        engine::Prefs::SetString(CONFIG_STRING::CurrentSong, "song.mp3");
        store = engine::GameObject::Create("CoreData")->AddComponent<CoreData>();
        settings = engine::GameObject::Create("Configuration")->AddComponent<Configuration>();
        settings->isTutorial = false;
        auto* words = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
        words->localizedText =
            std::map<std::string, std::string>{{"NEED_MORE_SCORE", "Only {0} more points!"},
                                               {"CONTINUE_TEXT", "Keep going?"},
                                               {"NEW_SONG_CAN_UNLOCK", "New song!"},
                                               {"SONG_NEED_IMPROVE", "More stars!"},
                                               {"SONG_UNLOCKED", "Unlocked!"}};
        BuildScene();
        auto* canvas = engine::GameObject::Create("GameCanvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<GameSceneBackKey>();
        offer = BuildContinueUI(&canvas->transform());
        pause = BuildPauseUI(&canvas->transform());
        results = BuildGameCompletedUI(&canvas->transform());
        // The ui has to point at the very objects the tests watch.
        ui->continueui = offer->gameObject();
        ui->pauseui = pause->gameObject();
        ui->gameover = results->gameObject();
        Frames(1);
    }
    void TearDown() override {
        // The catalogue is a member of this fixture: it stays current during the base teardown and
        // is unset before it is destroyed.
        GameplayTest::TearDown();
        SongCatalog::SetCurrent(nullptr);
    }

    // The run fallen, with this score; the controller decides what follows.
    void FallWith(int score) {
        Tap();
        ASSERT_TRUE(FramesUntil([&] { return controller->game == GameStatus::DIE; }));
        // The score is written between the fall and the first screen, so the follow-up is chosen
        // by it and not by the points the run really made.
        controller->score = score;
        ASSERT_TRUE(FramesUntil(
            [&] { return offer->gameObject()->activeSelf() || results->gameObject()->activeSelf(); }, 300));
    }
    // A tutorial run paused mid-hop by lifting the finger.
    void PauseTheTutorialRun() {
        // The flag has to be set before the finger lifts, since the lift pauses only a tutorial
        // run.
        settings->isTutorial = true;
        engine::Input::QueuePointerDown({100, 300});
        Frames(4);
        engine::Input::QueuePointerUp({100, 300});
        Frames(1);
        ASSERT_EQ(engine::Time::timeScale(), 0.0f);
        ASSERT_TRUE(pause->gameObject()->activeSelf());
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics->events) n += e.name == name;
        return n;
    }
    // Searches from the newest event back. The pointer leads into the recorder's own list, so use
    // it before more events are recorded; null means no such event.
    const KeptAnalytics::Event* Last(const std::string& name) const {
        for (auto it = analytics->events.rbegin(); it != analytics->events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    // Gives text for a string, int or float value: int 1 becomes "1", float 1 becomes "1.000000".
    // A null event or a missing key gives the absent marker, so the result of Last can be passed
    // in unchecked.
    static std::string Param(const KeptAnalytics::Event* e, const std::string& key) {
        if (!e || !e->params.count(key)) return "<absent>";
        const auto& v = e->params.at(key);
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
        return std::to_string(std::get<float>(v));
    }
    // The quotient is cut to a whole number and one is added: 10 seconds with jumps of 0.75 give
    // 13.33, so 13 + 1 = 14.
    int Beats() const { return static_cast<int>(track->fullTime / track->jumpTime) + 1; }

    ListCatalog catalog;
    CoreData* store = nullptr;
    Configuration* settings = nullptr;
    ContinueUI* offer = nullptr;
    PauseUI* pause = nullptr;
    GameCompletedUI* results = nullptr;
};
