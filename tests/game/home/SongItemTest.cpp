/*
 * Checks what a song row does when it is pressed and what it shows, for locked, video, new, open
 * and own songs. Tests set balances, scores or files first, call Open to build the list, then act
 * on a row got through Built. Outcomes are read from the stored preferences, from the songs the
 * fader was asked to start, and from popups found by name. Rebuilding the list replaces its rows,
 * so a row has to be looked up again afterwards.
 */
#include "game/ui/home/SongItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/services/SimulatedAdvertNetwork.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/platform/Application.h"
#include "game/content/RemoteFilesData.h"
#include "game/services/AdsManager.h"
#include "game/ui/home/SongDetails.h"
#include "game/ui/ingame/TopBar.h"
#include "game/ui/ingame/TopBarLayout.h"
#include "tests/game/home/SongListFixture.h"

using engine::Prefs;

namespace {

class SongItemTest : public SongListTest {
  protected:
    // Not owned: Services holds the network. Each call of Adverts points this at the newly
    // installed one.
    engine::SimulatedAdvertNetwork* ads = nullptr;

    AdsManager* Adverts() {
        auto network = std::make_unique<engine::SimulatedAdvertNetwork>(folder + "/consent.json");
        // The pointer is taken before the move, which leaves the unique_ptr empty.
        ads = network.get();
        engine::Services::Install(std::move(network));
        auto* manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        Frame();
        return manager;
    }
};

TEST_F(SongItemTest, ALockedSongPricedAtTheWholeBalanceUnlocksAndLeavesNothing) {
    BuildTopBar(canvas, TopBarMode::Home);
    // The purchase has to end at exactly 0, so a balance equal to the price must count as enough.
    core->SetDiamonds(100);
    Open();
    Built("lock.mp3")->ItemClick();
    Run(1.5);
    EXPECT_EQ(core->GetDiamonds(), 0);
    EXPECT_EQ(Prefs::GetString("lock.mp3"), "OPEN");
    ASSERT_NE(Built("lock.mp3"), nullptr);
    EXPECT_EQ(Built("lock.mp3")->type, SONGTYPE::OPEN) << "the row is drawn open in its place";
    // The built row and the list's own entry each hold a type, and the unlock has to change both.
    EXPECT_EQ(RowFor("lock.mp3")->state, SONGTYPE::OPEN);
}

TEST_F(SongItemTest, AVideoSongUnlocksOnlyWhenTheVideoIsWatched) {
    for (bool watched : {false, true}) {
        // An unlock is stored under the song's id, so it is removed to start each round locked. On
        // the second round the old list is destroyed as well, with a frame for that to finish
        // before a new one opens.
        Prefs::DeleteKey("video.mp3");
        if (list) engine::Destroy(list->gameObject());
        Frame();
        AdsManager* manager = Adverts();
        Open();
        Built("video.mp3")->ItemClick();
        ASSERT_TRUE(ads->isShowing());
        watched ? ads->Finish() : ads->Skip();
        Frame(2);
        // "VIDEO" is the type given when nothing is stored, so after a skipped video this shows
        // that no unlock was written.
        EXPECT_EQ(CoreData::GetSongType("video.mp3", "VIDEO"), watched ? SONGTYPE::OPEN : SONGTYPE::VIDEO);
        EXPECT_EQ(Built("video.mp3")->type, watched ? SONGTYPE::OPEN : SONGTYPE::VIDEO);
        engine::Destroy(manager->gameObject());
    }
}

TEST_F(SongItemTest, ANewSongIsTriedOnceForFreeAndTheNextListOffersItsUnlock) {
    Open();
    SongItem* row = Built("push.mp3");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->transform().Find("Holder/Card/TryButton")->gameObject()->activeSelf());
    EXPECT_FALSE(row->transform().Find("Holder/Card/VideoButton")->gameObject()->activeSelf());
    row->ItemClick();
    EXPECT_EQ(fader.songs, std::vector<std::string>{"push.mp3"}) << "the trial needs no video";
    EXPECT_EQ(UnlockPushSong::songid, "push.mp3");
    EXPECT_EQ(analytics->Count("PushNewSong_Try"), 1) << "the trial is reported";

    // The best score marks the song as tried. When the list is next built, it offers the unlock in
    // a popup and the row asks for a video instead of a trial.
    CoreData::SetBestScore(12, "push.mp3");
    list->BuidListNew();
    Frame();
    engine::GameObject* popup = engine::GameObject::Find("UnlockPushSong(Clone)");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->GetComponent<UnlockPushSong>()->title->text.find("Song push.mp3"), std::string::npos);
    // Fetched again because BuidListNew made new rows; the earlier pointer must not be used any
    // more.
    row = Built("push.mp3");
    EXPECT_FALSE(row->transform().Find("Holder/Card/TryButton")->gameObject()->activeSelf());
    EXPECT_TRUE(row->transform().Find("Holder/Card/VideoButton")->gameObject()->activeSelf());

    popup->GetComponent<UnlockPushSong>()->Cancel();
    EXPECT_TRUE(UnlockPushSong::songid.empty());
}

TEST_F(SongItemTest, AnOpenRowShowsItsBestStarsCategoryAndFavourite) {
    catalog.songs = {Song("a.mp3", "OPEN", "2"), Song("b.mp3", "OPEN", "7")};
    CoreData::SetBestScore(42, "a.mp3");
    CoreData::SetBestStars(2, "a.mp3");
    Open();
    SongItem* a = Built("a.mp3");
    SongItem* b = Built("b.mp3");
    EXPECT_EQ(a->bestScoreText->text, "Best: 42");
    EXPECT_EQ(b->bestScoreText->text, "Best: --");
    EXPECT_TRUE(a->star2->activeSelf());
    EXPECT_FALSE(a->star3->activeSelf());
    EXPECT_FALSE(b->star1->activeSelf());
    // Colours are indexed from 0 and categories from 1, so category 2 takes spritesSong[1].
    EXPECT_TRUE(a->iSong->color == a->spritesSong[1]);
    EXPECT_TRUE(b->iSong->color == PopupLayout::kMuted) << "category 7 keeps the template's badge";
    EXPECT_EQ(b->rankPanel->transform().Find("Text")->gameObject()->GetComponent<engine::Text>()->text, "--");

    // SetFavorite is a toggle: the first call stores 1 and the second, further down, stores 0. In
    // between, the category button at index 3 must leave only the favourite listed.
    b->SetFavorite();
    EXPECT_EQ(Prefs::GetInt("Favoriteb.mp3"), 1);
    list->btncategoryList[3]->ClickCategory();
    EXPECT_EQ(Ids(), std::vector<std::string>{"b.mp3"});
    Built("b.mp3")->SetFavorite();
    EXPECT_EQ(Prefs::GetInt("Favoriteb.mp3"), 0);
}

TEST_F(SongItemTest, AnOwnSongWhoseFileIsGoneNamesTheFileInsteadOfPlaying) {
    const std::string present = folder + "/here.mp3";
    // One byte is enough, as the file only has to exist. The temporary stream closes at the end of
    // the statement, so the file is on disk before the list opens.
    std::ofstream(present) << "x";
    catalog.local = {Song(present, "OPEN", ""), Song(folder + "/gone.mp3", "OPEN", "")};
    Open();
    // The missing song is pressed first and must start nothing, so the fader holds only the one
    // that is present.
    Built(folder + "/gone.mp3")->ItemClick();
    Built(present)->ItemClick();
    EXPECT_EQ(fader.songs, std::vector<std::string>{present});
    engine::GameObject* message = engine::GameObject::Find("MessagePopup(Clone)");
    ASSERT_NE(message, nullptr);
    EXPECT_NE(message->transform().Find("Window/Message")->gameObject()->GetComponent<engine::Text>()->text.find(
                  "gone.mp3"),
              std::string::npos);
}

}  // namespace

namespace {

TEST_F(SongItemTest, RemovingAnOwnSongFromItsDetailsForgetsItAndItsBestAndRebuildsTheList) {
    std::filesystem::create_directories(folder + "/data");
    // Set before RemoteFilesData is created, so that the song list it keeps belongs to this test's
    // folder.
    engine::Application::SetDataFolder(folder + "/data");
    auto* files = engine::GameObject::Create("RemoteFilesData")->AddComponent<RemoteFilesData>();
    const std::string path = folder + "/mine.mp3";
    files->AddSongLocal(Song(path, "OPEN", ""));
    CoreData::SetBestScore(30, path);
    CoreData::SetBestStars(2, path);
    Open();
    ASSERT_NE(Built(path), nullptr);
    Built(path)->ShowDetails_Click();
    engine::GameObject* popup = engine::GameObject::Find("SongDetails(Clone)");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<SongDetails>()->title->text, "Song " + path);

    popup->GetComponent<SongDetails>()->Remove();
    // No frame is stepped after Remove, so the song, its scores and its row must all be gone by
    // the time the call returns.
    EXPECT_TRUE(files->localSongList().empty());
    EXPECT_EQ(RowFor(path), nullptr) << "the list was built again without it";
    // The keys themselves must be deleted; a stored 0 would still fail here.
    EXPECT_FALSE(Prefs::HasKey("bestscore" + path));
    EXPECT_FALSE(Prefs::HasKey("beststars" + path));
    EXPECT_EQ(analytics->Count("LocalSong_Remove"), 1);
}

}  // namespace
