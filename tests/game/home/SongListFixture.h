/*
 * SetUp puts in place the services the song list reaches for but leaves the list unbuilt, so a
 * test can still change the catalogue, the preferences or the served document before it calls
 * Open. Open builds the list and runs frames until the loading panel hides. The lookups by song
 * path read through the list pointer, so they need Open first. The fader and the shop keep what
 * they are handed in vectors, which a test compares afterwards.
 */
#pragma once
// A home screen canvas with the song list built on it, a category document in a folder of the
// test's own (fetched through file://), the settings, the progress store and a recorded fader.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/fx/Tween.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/INeedMoreShop.h"
#include "game/data/ISceneFader.h"
#include "game/data/Util.h"
#include "game/services/AdRewardReceivers.h"
#include "game/ui/home/SongItem.h"
#include "game/ui/home/SongList.h"
#include "game/ui/home/SongListLayout.h"
#include "game/ui/home/UnlockPushSong.h"
#include "game/ui/home/ItemCategory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/shell/PopupLayout.h"
#include "game/ui/shell/PopupCatalog.h"
#include "tests/game/GameFixture.h"

// Reports no animation at any time, so code that checks IsAnimating first is not held up. Song ids
// are kept in call order; the scene name is dropped.
class RecordingFader : public ISceneFader {
  public:
    std::vector<std::string> songs;
    void FadeTo(const std::string& /*sceneName*/, const std::string& songID) override { songs.push_back(songID); }
    bool IsAnimating() const override { return false; }
};

// Stands in for the diamond shop: remembers the shortfall it was opened with.
class FakeShop : public engine::Component, public INeedMoreShop {
  public:
    // Static because the prefab function creates the shop object and the test holds no pointer to
    // it. It outlives a single test, so SetUp empties it.
    static inline std::vector<int> asked;
    void SetNeedMore(int missing) override { asked.push_back(missing); }
};

class SongListTest : public GameTest {
  protected:
    std::string folder;
    engine::Transform* canvas = nullptr;
    CoreData* core = nullptr;
    // Null until Open has run; a test that loops over cases can check it to build the list only
    // once.
    SongList* list = nullptr;
    RecordingFader fader;

    void SetUp() override {
        GameTest::SetUp();
        engine::Log::SetStderr(false);
        engine::FrameLoop::AddHook(engine::FramePhase::Input, "input", [] { engine::Input::BeginFrame(); });
        ApplyDefaultTunables();
        // Named after the running test, so differently named tests do not share files. It is
        // removed before it is created because a run that stopped early may have left old
        // contents.
        folder = std::string(VELMORA_BINARY_DIR) + "/home-test-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Id 0 lists the whole shown catalogue and -1 the favourites; 1 and 2 are compared with
        // the categoryId of the songs below.
        ServeCategories(R"([{"id":"0","kategori":"All Songs"},{"id":"1","kategori":"Pop"},)"
                        R"({"id":"2","kategori":"Chill"},{"id":"-1","kategori":"Favorites"}])");
        engine::GameObject::Create("Configuration")->AddComponent<Configuration>();
        core = engine::GameObject::Create("CoreData")->AddComponent<CoreData>();
        core->SetDiamonds(0);
        auto* root = engine::GameObject::Create("HomeCanvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        canvas = &root->transform();
        Util::popupParent = [this] { return canvas; };
        ISceneFader::SetCurrent(&fader);
        RegisterPopupPrefabs();
        SongListLayout::RegisterPopups();
        FakeShop::asked.clear();
        engine::Prefabs::Register("Shop", [](engine::Transform* parent) {
            auto* shop = engine::GameObject::Create("Shop(Clone)", parent);
            shop->AddComponent<FakeShop>();
            return shop;
        });
        UnlockPushSong::songid.clear();
        // No tab has the id 7, so push.mp3 is listed under All Songs but under neither Pop nor
        // Chill. The two HIDE songs get no row until a promotion turns one of them into PUSH.
        catalog.songs = {Song("open.mp3", "OPEN", "1"),  Song("lock.mp3", "LOCK", "2"),
                         Song("video.mp3", "VIDEO", "1"), Song("hidden1.mp3", "HIDE", "2"),
                         Song("hidden2.mp3", "HIDE", "1"), Song("push.mp3", "PUSH", "7")};
    }
    void TearDown() override {
        // popupParent captures this fixture and the current fader points at one of its members, so
        // both are reset before the fixture object goes away.
        Util::popupParent = nullptr;
        ISceneFader::SetCurrent(nullptr);
        AdRewardReceivers::Clear();
        UnlockPushSong::songid.clear();
        engine::Tween::Clear();
        GameTest::TearDown();
        std::filesystem::remove_all(folder);
        engine::Log::SetStderr(true);
    }

    static Item Song(const std::string& id, const std::string& type, const std::string& category, int price = 100) {
        Item song(id, "Song " + id, 120, 0, price, type, 1);
        song.categoryId = category;
        return song;
    }
    // Call it before Open, whose first frame asks for the document. The stream is a temporary, so
    // the file is closed at the end of its statement, before the address is set.
    void ServeCategories(const std::string& body) {
        std::ofstream(folder + "/categories.json") << body;
        RemoteVariables::DataCategory = "file://" + folder + "/categories.json";
    }
    // Points at a file that is not written, so the fetch fails without any network being involved.
    void GoOffline() { RemoteVariables::DataCategory = "file://" + folder + "/absent.json"; }

    // The list built and started; returns once its categories arrived (or failed).
    void Open() {
        list = SongListLayout::Build(canvas);
        Frame();  // Start: the loading panel shows, the document is asked for
        // The limit of 600 rounds lets a test whose panel never hides go on to its checks instead
        // of hanging.
        for (int i = 0; i < 600 && list->panelLoadingSong->activeSelf(); ++i) {
            Frame();
            engine::WebRequest::WaitAll(0.01);
        }
        Frame();
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const SongList::Row& row : list->rows()) ids.push_back(row.song.path);
        return ids;
    }
    // Null when the current tab has no row for the song, which is how a test sees that a song is
    // hidden.
    const SongList::Row* RowFor(const std::string& id) const {
        for (const SongList::Row& row : list->rows())
            if (row.song.path == id) return &row;
        return nullptr;
    }
    // SIZE_MAX stands for "no such row" and is not an index to pass on, so check with RowFor
    // first.
    size_t IndexOf(const std::string& id) const {
        for (size_t i = 0; i < list->rows().size(); ++i)
            if (list->rows()[i].song.path == id) return i;
        return SIZE_MAX;
    }
    // Looks among the catalogue rows, then among the own songs. Null also covers a song that is
    // listed but too far from the view to have a row object.
    SongItem* Built(const std::string& id) {
        for (auto* rows : {&list->items, &list->localItems}) {
            auto it = rows->find(id);
            if (it != rows->end() && it->second) return it->second->GetComponent<SongItem>();
        }
        return nullptr;
    }
};
