/*
 * Checks the song list from the category document down to single rows. The first two tests call
 * the static parsers directly; the others use the fixture, set up catalogue, preferences or
 * document, call Open and then compare the row data with what is on the canvas. A listed song has
 * an entry in rows(), but a row object exists only near the scroll position, so tests that need
 * the object scroll there first. After changing the catalogue, the clock or the balance, a test
 * calls BuidListNew to bring the list up to date.
 */
#include "game/ui/home/SongList.h"

#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/home/ItemCategory.h"
#include "tests/game/home/SongListFixture.h"

using engine::Prefs;

namespace {

// An empty array is a valid document with no tabs and gives 0, while a refused one gives no value
// and is counted as -1. One bad entry refuses the whole document: the case with "Pop" as a bare
// string does not keep the good tab before it.
TEST(SongListCategories, OnlyAnArrayOfObjectsWithStringIdAndTitleIsACategoryDocument) {
    struct Case {
        const char* json;
        int tabs;  // -1: refused
    };
    for (const Case& c : {Case{R"([{"id":"0","kategori":"All"},{"id":"3","kategori":"Pop"}])", 2},
                          Case{"[]", 0},
                          Case{R"({"id":"0","kategori":"All"})", -1},
                          Case{R"([{"id":0,"kategori":"All"}])", -1},
                          Case{R"([{"id":"0"}])", -1},
                          Case{R"([{"id":"0","kategori":"All"},"Pop"])", -1},
                          Case{"<html>502 Bad Gateway</html>", -1},
                          Case{"", -1}}) {
        auto parsed = SongList::ParseCategories(c.json);
        EXPECT_EQ(parsed ? static_cast<int>(parsed->size()) : -1, c.tabs) << c.json;
    }
}

// The whole string has to be the number. A plain strtol would read 1 from both "1x" and " 1", but
// here they give kNoCategory. 99999999999 does not fit a 32-bit int and gives kNoCategory too,
// rather than a wrapped value.
TEST(SongListCategories, AnIdThatIsNotAWholeIntegerMatchesNoCategory) {
    for (auto [id, number] : std::vector<std::pair<std::string, int>>{{"0", 0},
                                                                      {"-1", -1},
                                                                      {"12", 12},
                                                                      {"1x", SongList::kNoCategory},
                                                                      {" 1", SongList::kNoCategory},
                                                                      {"", SongList::kNoCategory},
                                                                      {"99999999999", SongList::kNoCategory}})
        EXPECT_EQ(SongList::CategoryNumber(id), number) << id;
}

TEST_F(SongListTest, TheServedDocumentGivesTheTabsIsStoredAndItsFirstTabIsShown) {
    Open();
    ASSERT_EQ(list->btncategoryList.size(), 4u);
    EXPECT_EQ(list->btncategoryList[1]->txtTitle->text, "Pop");
    EXPECT_EQ(list->btncategoryList[1]->gameObject()->name, "Pop");
    EXPECT_EQ(list->currentCategoryid, 0);
    EXPECT_NE(Prefs::GetString("JsonCategory").find("Chill"), std::string::npos);
    EXPECT_FALSE(list->panelErrorKategory->activeSelf());
    // Both HIDE songs are left out, and push.mp3 is in although no tab carries its category.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"open.mp3", "lock.mp3", "video.mp3", "push.mp3"}));
}

TEST_F(SongListTest, OfflineTheStoredDocumentGivesTheTabsAndWithoutOneTheErrorPanelShows) {
    GoOffline();
    Prefs::SetString("JsonCategory", R"([{"id":"1","kategori":"Stored Pop"}])");
    Open();
    ASSERT_EQ(list->btncategoryList.size(), 1u);
    EXPECT_EQ(list->btncategoryList[0]->txtTitle->text, "Stored Pop");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"open.mp3", "video.mp3"}));

    // The second half starts a fresh list without a stored copy. The frame after Destroy lets the
    // old list go before Open builds another on the same canvas.
    engine::Destroy(list->gameObject());
    Frame();
    Prefs::DeleteKey("JsonCategory");
    Open();
    EXPECT_TRUE(list->panelErrorKategory->activeSelf());
    EXPECT_FALSE(list->panelLoadingSong->activeSelf());
    EXPECT_TRUE(list->btncategoryList.empty());
    EXPECT_TRUE(list->rows().empty());
    EXPECT_TRUE(Logged("Error: "));
}

// The served id is the number 2 instead of a string, so the document is refused although it is
// valid JSON. The stored copy must come through unchanged, because it is what the next offline
// start reads.
TEST_F(SongListTest, AServedDocumentThatIsNotACategoryListFallsBackToTheStoredCopyAndKeepsIt) {
    const std::string stored = R"([{"id":"2","kategori":"Stored Chill"}])";
    Prefs::SetString("JsonCategory", stored);
    ServeCategories(R"([{"id":2,"kategori":"Chill"}])");
    Open();
    ASSERT_EQ(list->btncategoryList.size(), 1u);
    EXPECT_EQ(list->btncategoryList[0]->txtTitle->text, "Stored Chill");
    EXPECT_EQ(Prefs::GetString("JsonCategory"), stored);
}

// An own song has an empty category and still heads every tab, the favourites included. A
// favourite is a preference whose key is "Favorite" followed directly by the song's path.
TEST_F(SongListTest, EachTabListsItsSongsBelowTheOwnSongs) {
    catalog.local = {Song(folder + "/mine.mp3", "OPEN", "")};
    Prefs::SetInt("Favoritevideo.mp3", 1);
    Open();
    struct Case {
        size_t tab;
        std::vector<std::string> ids;
    };
    const std::string own = folder + "/mine.mp3";
    // Tab 0 comes last so that the row positions checked after the loop belong to the full list.
    for (const Case& c : {Case{1, {own, "open.mp3", "video.mp3"}}, Case{2, {own, "lock.mp3"}},
                          Case{3, {own, "video.mp3"}}, Case{0, {own, "open.mp3", "lock.mp3", "video.mp3", "push.mp3"}}}) {
        list->btncategoryList[c.tab]->ClickCategory();
        EXPECT_EQ(Ids(), c.ids) << "tab " << c.tab;
        // Only the clicked tab may have the selected colour, arrSprite[1]; comparing with t ==
        // c.tab also catches an earlier tab that stays lit.
        for (size_t t = 0; t < list->btncategoryList.size(); ++t)
            EXPECT_EQ(list->btncategoryList[t]->_image->color == list->btncategoryList[t]->arrSprite[1], t == c.tab);
    }
    EXPECT_TRUE(list->lineObj->activeSelf());
    // Positions add up the heights above a row. The import row comes first, then one own song with
    // its own height, so open.mp3 starts after those two and lock.mp3 one catalogue row further
    // down.
    EXPECT_FLOAT_EQ(RowFor(own)->y, SongList::kImportRowHeight);
    EXPECT_FLOAT_EQ(RowFor("open.mp3")->y, SongList::kImportRowHeight + SongList::kLocalRowHeight);
    EXPECT_FLOAT_EQ(RowFor("lock.mp3")->y, SongList::kImportRowHeight + SongList::kLocalRowHeight + SongList::kRowHeight);
}

// The 30 extra songs make the list long enough for a promoted row to be scrolled to the top. One
// promotion changes a single HIDE song, stores PUSH under the song's path and moves
// first_open_time to the current time, which starts the next wait.
TEST_F(SongListTest, AfterPushNewSongDateDaysTheFirstHiddenSongBecomesNewAndScrollsIntoView) {
    for (const Item& song : FixtureCatalog::Songs(30, "OPEN")) catalog.songs.push_back(song);
    Open();
    EXPECT_FALSE(Prefs::GetString("first_open_time").empty()) << "the first build only notes the time";
    EXPECT_EQ(RowFor("hidden1.mp3"), nullptr);

    now = now.AddDays(3);
    list->BuidListNew();
    ASSERT_NE(RowFor("hidden1.mp3"), nullptr);
    EXPECT_EQ(RowFor("hidden1.mp3")->state, SONGTYPE::PUSH);
    EXPECT_EQ(Prefs::GetString("hidden1.mp3"), "PUSH");
    EXPECT_EQ(RowFor("hidden2.mp3"), nullptr) << "one song per promotion";
    EXPECT_EQ(Prefs::GetString("first_open_time"), now.ToString());
    // The scroll is animated, so the position is compared only after it has had time to finish.
    Run(1.2);
    EXPECT_FLOAT_EQ(list->container->anchoredPosition().y, RowFor("hidden1.mp3")->y);
    EXPECT_TRUE(list->IsOnScreen(IndexOf("hidden1.mp3")));

    // Only one day has passed since the stored time was moved, not four since the first build, so
    // hidden2.mp3 stays hidden.
    now = now.AddDays(1);
    list->BuidListNew();
    EXPECT_EQ(RowFor("hidden2.mp3"), nullptr) << "the next promotion waits PushNewSongDate days again";
}

// Button1 is the free import, offered only while there are no own songs and FreeAddSong is on.
// Otherwise Button2 shows, unless there are enough own songs and diamonds for Button3. With three
// own songs, 60 diamonds cover the import price of 50 and give Button3, while 40 do not and give
// Button2.
TEST_F(SongListTest, TheImportButtonShownFollowsTheOwnSongsAndTheBalance) {
    struct Case {
        int own;
        int diamonds;
        bool freeAddOn;
        const char* shown;
    };
    for (const Case& c : {Case{0, 0, true, "Button1"}, Case{0, 0, false, "Button2"}, Case{1, 0, true, "Button2"},
                          Case{3, 60, true, "Button3"}, Case{3, 40, true, "Button2"}}) {
        catalog.local.clear();
        for (int i = 0; i < c.own; ++i) catalog.local.push_back(Song(folder + "/own" + std::to_string(i) + ".mp3", "OPEN", ""));
        core->SetDiamonds(c.diamonds);
        Prefs::SetInt("FreeAddSong", c.freeAddOn ? 1 : 0);
        // The list is built once, with the first case already in place; later cases reach it
        // through BuidListNew alone.
        if (!list) Open();
        list->BuidListNew();
        for (const char* name : {"Button1", "Button2", "Button3"})
            EXPECT_EQ(list->container->transform().Find(name)->gameObject()->activeSelf(), std::string(name) == c.shown)
                << c.own << " own songs, " << c.diamonds << " diamonds: " << name;
    }
}

// The shop is handed the missing amount, not the price. With 30 diamonds, an import at 50 lacks 20
// and the locked song at 100 lacks 70. The balance and the song's state must be the same
// afterwards.
TEST_F(SongListTest, TooFewDiamondsOpenTheShopAtTheShortfallAndChargeNothing) {
    core->SetDiamonds(30);
    Open();
    list->UploadButton_Click(3);
    Built("lock.mp3")->ItemClick();
    EXPECT_EQ(FakeShop::asked, (std::vector<int>{20, 70}));
    EXPECT_EQ(core->GetDiamonds(), 30);
    EXPECT_EQ(CoreData::GetSongType("lock.mp3", "LOCK"), SONGTYPE::LOCK);
}

// The second click comes before any frame has run, so it must not add another selector on top of
// the first.
TEST_F(SongListTest, TheFreeImportOpensTheFileSelectorOnce) {
    Open();
    list->UploadButton_Click(1);
    list->UploadButton_Click(1);
    Frame(2);
    ASSERT_NE(engine::GameObject::Find("FileSelector(Clone)"), nullptr);
    EXPECT_EQ(list->buttonType, 1);
    int selectors = 0;
    // Adds the comparison result as 0 or 1, which counts the canvas children with that name.
    for (engine::Transform* child : canvas->children()) selectors += child->gameObject()->name == "FileSelector(Clone)";
    EXPECT_EQ(selectors, 1);
}

// Row data exists for all 1000 songs, but row objects only for those near the view, fewer than 30
// before and after the jump. Row 0 has to be given up when row 500 is built, or the number of
// objects would grow with scrolling.
TEST_F(SongListTest, ABigCatalogueBuildsOnlyTheRowsNearTheViewAndScrollingHandsThemOn) {
    catalog.songs = FixtureCatalog::Songs(1000, "OPEN");
    Open();
    ASSERT_EQ(list->rows().size(), 1000u);
    EXPECT_LT(list->items.size(), 30u);
    EXPECT_FLOAT_EQ(list->contentHeight(), SongList::kImportRowHeight + 1000 * SongList::kRowHeight + 50);
    EXPECT_TRUE(list->IsBuilt(0));
    EXPECT_FALSE(list->IsBuilt(500));

    // A row's y is also the container offset that brings it to the top. ScrollChange then picks
    // the rows to build for that offset.
    list->container->SetAnchoredPosition({0, list->rows()[500].y});
    list->ScrollChange();
    EXPECT_TRUE(list->IsBuilt(500));
    EXPECT_TRUE(list->IsOnScreen(500));
    EXPECT_FALSE(list->IsBuilt(0));
    EXPECT_LT(list->items.size(), 30u);
    SongItem* row = Built("song500.mp3");
    ASSERT_NE(row, nullptr);
    // Text, object name and position are each checked, because a row object passed on from another
    // song could keep any of them.
    EXPECT_EQ(row->nameText->text, "Song 500");
    EXPECT_EQ(row->gameObject()->name, "song500.mp3");
    // Row y grows downwards while anchoredPosition.y falls, so the row's offset is subtracted from
    // the position of facebookButton.
    EXPECT_FLOAT_EQ(row->GetComponent<engine::RectTransform>()->anchoredPosition().y,
                    list->facebookButton->GetComponent<engine::RectTransform>()->anchoredPosition().y -
                        list->rows()[500].y);
}

// Row 250 is far from the view when it is unlocked, so there is no object to redraw. The change
// has to reach the preference and the row data, from which the object is drawn once the list
// scrolls there.
TEST_F(SongListTest, AnUnlockByIdRedrawsTheRowOpenWhereverItIs) {
    catalog.songs = FixtureCatalog::Songs(300, "LOCK");
    Open();
    list->OpenSongByID("song250.mp3");
    EXPECT_EQ(Prefs::GetString("song250.mp3"), "OPEN");
    EXPECT_EQ(list->rows()[250].state, SONGTYPE::OPEN);
    list->container->SetAnchoredPosition({0, list->rows()[250].y});
    list->ScrollChange();
    ASSERT_NE(Built("song250.mp3"), nullptr);
    EXPECT_EQ(Built("song250.mp3")->type, SONGTYPE::OPEN);
    EXPECT_EQ(Built("song250.mp3")->gameObject()->transform().Find("Holder/Card/Play") != nullptr, true);
}

// 351 is the first whole offset past the limit. The way back is animated, so Run comes before the
// position check, and the last ScrollChange updates the button for the new offset.
TEST_F(SongListTest, TheUpButtonShowsPast350AndTakesTheListBackToTheTop) {
    catalog.songs = FixtureCatalog::Songs(40, "OPEN");
    Open();
    list->container->SetAnchoredPosition({0, 351});
    list->ScrollChange();
    EXPECT_TRUE(list->upButton->activeSelf());
    list->ScrollToTop();
    Run(0.5);
    EXPECT_FLOAT_EQ(list->container->anchoredPosition().y, 0);
    list->ScrollChange();
    EXPECT_FALSE(list->upButton->activeSelf());
}

}  // namespace
