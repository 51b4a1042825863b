/*
 * Builds the home screen on the test canvas and checks its tabs, backgrounds, popups, achievement
 * badge and bottom menu. OpenHome adds the HomeManager, has HomeLayout fill it in, and steps
 * frames until the song list has loaded; the tests then call its Show methods or press its buttons
 * and read which objects are active. Much of what the screen reacts to lives outside it, in stored
 * preferences, static callbacks and the static instances of popups. Tests therefore set what must
 * be known at start before calling OpenHome, and TearDown empties the callbacks.
 */
#include "game/ui/home/HomeManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/social/CoreUser.h"
#include "engine/ui/Image.h"
#include "game/ui/home/HomeLayout.h"
#include "game/ui/home/MenuBawah.h"
#include "game/ui/rewards/FreeVideo.h"
#include "game/ui/ingame/IBoardManager.h"
#include "game/ui/shell/ExitPopUp.h"
#include "game/ui/shell/MessagePopup.h"
#include "game/ui/shell/Tips.h"
#include "tests/game/home/SongListFixture.h"

namespace {

// Takes the place of the leaderboard popup's own component and records each SetupBoard call. The
// record is static because the popup is created inside the screen's code and the tests hold no
// pointer to it; SetUp empties it for each test.
class FakeBoard : public engine::Component, public IBoardManager {
  public:
    static inline std::vector<std::pair<std::string, int>> setups;
    void SetupBoard(const std::string& boardId, int score) override { setups.emplace_back(boardId, score); }
};

// The home screen laid out on the test canvas, started, with its song list loaded.
class HomeManagerTest : public SongListTest {
  protected:
    // Set by OpenHome and owned by its game object, so it dangles once that object is destroyed.
    HomeManager* home = nullptr;
    int gifts = 0;  // "DailyGift" popups opened

    void SetUp() override {
        SongListTest::SetUp();
        engine::Prefabs::Register("DailyGift", [this](engine::Transform* parent) {
            ++gifts;
            return engine::GameObject::Create("DailyGift(Clone)", parent);
        });
        FakeBoard::setups.clear();
        engine::Prefabs::Register("LeaderBoard", [](engine::Transform* parent) {
            auto* popup = engine::GameObject::Create("LeaderBoard(Clone)", parent);
            popup->AddComponent<FakeBoard>();
            return popup;
        });
    }
    void TearDown() override {
        // Tests install lambdas that refer to their local variables, which are gone by now. Both
        // callbacks are emptied before the base teardown so that nothing can call them.
        HomeManager::waitingGiftDay = nullptr;
        HomeManager::achievementShareWaiting = nullptr;
        SongListTest::TearDown();
    }

    void OpenHome() {
        engine::GameObject* screen = engine::GameObject::Create("Screen", canvas);
        screen->AddComponent<engine::RectTransform>()->Stretch();
        home = screen->AddComponent<HomeManager>();
        // The layout must be complete before the first frame, since that frame runs Start, which
        // works on the objects built here.
        HomeLayout::Build(&screen->transform(), home);
        Frame();  // Start
        list = SongList::instance;
        // At most 600 rounds, each a frame and a wait of up to 0.01 seconds for transfers. Running
        // out does not fail here; a list still loading shows up in the test's own checks.
        for (int i = 0; i < 600 && list->panelLoadingSong->activeSelf(); ++i) {
            Frame();
            engine::WebRequest::WaitAll(0.01);
        }
        Frame();
    }
    // The highlight is the first child of each bottom button, so a layout that puts another child
    // before it breaks this helper. The result holds every lit index in rising order, so comparing
    // it with a single index also proves that no other button is lit.
    std::vector<int> Highlighted() const {
        std::vector<int> lit;
        for (int i = 0; i < HomeManager::kTabs; ++i)
            if (home->bottomButtons[i]->transform().GetChild(0)->gameObject()->activeSelf()) lit.push_back(i);
        return lit;
    }
    std::vector<int> Panels() const {
        std::vector<int> shown;
        for (int i = 0; i < HomeManager::kTabs; ++i)
            if (home->contentTabs[i]->activeSelf()) shown.push_back(i);
        return shown;
    }
    static LOCATION_NAME Location() { return Configuration::instance->current_location; }
    // Counts direct children of the screen by exact name; a popup placed deeper or under another
    // parent is not seen.
    int Count(const std::string& name) const {
        int n = 0;
        for (engine::Transform* child : home->transform().children()) n += child->gameObject()->name == name;
        return n;
    }
};

TEST_F(HomeManagerTest, ASwitchFadesTheOtherBackgroundInAndMovesTheHighlightAndTheTabShownOnlyComesBack) {
    OpenHome();
    EXPECT_EQ(home->activeTab(), 0);
    EXPECT_EQ(home->shownBackground(), home->bg1);
    EXPECT_FALSE(home->bg2->gameObject()->activeSelf());
    EXPECT_EQ(Highlighted(), std::vector<int>{0});
    EXPECT_EQ(Panels(), std::vector<int>{0});

    home->ShowBallList();
    EXPECT_EQ(home->activeTab(), 2);
    EXPECT_EQ(home->shownBackground(), home->bg2);
    EXPECT_EQ(home->bg2->sprite, home->bgs[2]);
    EXPECT_FLOAT_EQ(home->bg2->GetAlpha(), 0) << "the new background starts transparent";
    EXPECT_FALSE(home->bg1->gameObject()->activeSelf()) << "the old one is hidden at once";
    EXPECT_EQ(Highlighted(), std::vector<int>{2});
    EXPECT_EQ(Panels(), std::vector<int>{2});
    // The fade is sampled part way, at 0.15 seconds, with wide bounds that do not depend on its
    // exact curve. After 0.25 seconds more, 0.4 in total, it must have ended.
    Run(0.15);
    EXPECT_GT(home->bg2->GetAlpha(), 0.2f);
    EXPECT_LT(home->bg2->GetAlpha(), 0.9f);
    Run(0.25);
    EXPECT_FLOAT_EQ(home->bg2->GetAlpha(), 1);

    // Hiding the panel by hand gives the repeated call something to do: it must show the panel
    // again without swapping backgrounds or restarting the fade.
    home->contentTabs[2]->SetActive(false);
    home->ShowBallList();
    EXPECT_EQ(Panels(), std::vector<int>{2}) << "the tab shown is only activated again";
    EXPECT_EQ(home->shownBackground(), home->bg2);
    EXPECT_FLOAT_EQ(home->bg2->GetAlpha(), 1) << "no second fade";
    EXPECT_EQ(Highlighted(), std::vector<int>{2});

    home->ShowSettings();
    EXPECT_EQ(home->shownBackground(), home->bg1) << "the two images take turns";
    EXPECT_EQ(home->bg1->sprite, home->bgs[4]);
    EXPECT_EQ(Highlighted(), std::vector<int>{4});
}

TEST_F(HomeManagerTest, EachBottomButtonShowsItsTabAndRecordsItsLocation) {
    OpenHome();
    struct Case {
        const char* button;
        int tab;
        LOCATION_NAME location;  // POPUP_CLOSE: none recorded
    };
    // The order makes each press a real switch: from tab 0 to 2, 3, 4, 1 and back to 0. Home could
    // not come first, as its tab is already shown.
    for (const Case& c :
         {Case{"Balls", 2, LOCATION_NAME::BALL_LIST}, Case{"Achievements", 3, LOCATION_NAME::ACHIEVEMENT},
          Case{"Settings", 4, LOCATION_NAME::SETTINGS}, Case{"Themes", 1, LOCATION_NAME::POPUP_CLOSE},
          Case{"Home", 0, LOCATION_NAME::HOME}}) {
        SCOPED_TRACE(c.button);
        // Put back before each press, so that a button which records nothing leaves this value and
        // no case passes on the location of the one before.
        Configuration::instance->current_location = LOCATION_NAME::POPUP_CLOSE;
        home->transform()
            .Find(std::string("BottomBar/") + c.button)
            ->gameObject()
            ->GetComponent<engine::Button>()
            ->Press();
        EXPECT_EQ(home->activeTab(), c.tab);
        EXPECT_EQ(Panels(), std::vector<int>{c.tab});
        EXPECT_EQ(Location(), c.location);
    }
    EXPECT_EQ(analytics->Count("Button_Settings"), 1);
}

TEST_F(HomeManagerTest, TheBackKeyClosesAnOpenTabThenAsksWhetherToQuit) {
    OpenHome();
    home->ShowAchievement();
    // The first press is used up by going back to the home tab. Only the second, with no other tab
    // open, brings up the question.
    EXPECT_TRUE(Configuration::HandleBackKey());
    EXPECT_EQ(home->activeTab(), 0);
    EXPECT_EQ(ExitPopUp::instance, nullptr);
    EXPECT_TRUE(Configuration::HandleBackKey());
    EXPECT_NE(ExitPopUp::instance, nullptr);
    EXPECT_EQ(Count("ExitPopUp(Clone)"), 1);
}

TEST_F(HomeManagerTest, TipsOpenOnceHideTheSongCardWhileOpenAndAlwaysRecordTheLocation) {
    OpenHome();
    home->ShowTips(1);
    ASSERT_NE(Tips::instance, nullptr);
    EXPECT_FALSE(home->homeContainer->activeSelf());
    EXPECT_EQ(analytics->Count("Button_Tips"), 1);
    // Changed on purpose, so the next call has to write TIPS again even though it opens nothing.
    // The press count stays at 1 because it rises only when the popup is opened.
    Configuration::instance->current_location = LOCATION_NAME::POPUP_CLOSE;
    home->ShowTips(1);
    EXPECT_EQ(Count("Tips(Clone)"), 1) << "no second tips popup";
    EXPECT_EQ(Location(), LOCATION_NAME::TIPS);
    EXPECT_EQ(analytics->Count("Button_Tips"), 1);

    home->ShowHome();  // closes the tips
    Frame(2);
    EXPECT_EQ(Tips::instance, nullptr);
    EXPECT_TRUE(home->homeContainer->activeSelf()) << "the card is back once the tips are gone";
    home->ShowTips(2);
    EXPECT_EQ(analytics->Count("Button_Tips"), 1) << "the download's tips are no button press";
}

TEST_F(HomeManagerTest, TheLeaderboardStoresTheSumOfTheCatalogueBestScoresAsTotalAndOpensItOnce) {
    catalog.songs.clear();
    OpenHome();
    // An old total of 7 shows that the sum is stored even when it is lower; Total is not kept as a
    // maximum like a song's best score.
    CoreData::SetBestScore(7, "Total");
    home->ShowLeaderBoard();
    EXPECT_EQ(CoreData::GetBestScore("Total"), 0) << "an empty catalogue sums to 0";
    ASSERT_EQ(FakeBoard::setups, (std::vector<std::pair<std::string, int>>{{"Total", 0}}));

    // The first board is still open here. The locked song counts too, so the new total is 40 + 2 =
    // 42.
    catalog.songs = {Song("a.mp3", "OPEN", "1"), Song("b.mp3", "LOCK", "2")};
    CoreData::SetBestScore(40, "a.mp3");
    CoreData::SetBestScore(2, "b.mp3");
    home->ShowLeaderBoard();
    EXPECT_EQ(CoreData::GetBestScore("Total"), 42) << "stored even while a board is open";
    EXPECT_EQ(FakeBoard::setups.size(), 1u) << "no second board while one is open";
}

TEST_F(HomeManagerTest, TheDailyGiftOpensByItselfOnlyWhenOneWaitsAndTheIntroIsOver) {
    struct Case {
        int intro;
        int giftDay;
        int opened;
    };
    // Gift day -1 means that none waits, while 0 is a valid day and opens the popup. With intro at
    // 1 nothing opens, whatever the day.
    for (const Case& c : {Case{1, 0, 0}, Case{1, 3, 0}, Case{0, -1, 0}, Case{0, 0, 1}, Case{0, 4, 1}}) {
        SCOPED_TRACE("intro " + std::to_string(c.intro) + ", gift day " + std::to_string(c.giftDay));
        engine::Prefs::SetInt("intro", c.intro);
        HomeManager::waitingGiftDay = [&c] { return c.giftDay; };
        gifts = 0;
        OpenHome();
        EXPECT_EQ(gifts, c.opened);
        // Each case needs a new screen, as the gift is decided when one starts. The frame lets the
        // destruction finish before the next OpenHome.
        engine::Destroy(home->gameObject());
        Frame();
    }
    home = nullptr;

    // A message up as the home screen starts (a purchase paid at start-up): the gift opens once it
    // has gone, never over it.
    engine::Prefs::SetInt("intro", 0);
    HomeManager::waitingGiftDay = [] { return 0; };
    gifts = 0;
    Util::popupParent = [this] { return canvas; };  // the home screens closed above took theirs away
    Util::ShowMessage("Purchase complete", 0);
    OpenHome();
    ASSERT_NE(MessagePopup::instance, nullptr);
    EXPECT_EQ(gifts, 0);
    MessagePopup::instance->Close();
    Run(0.5);
    EXPECT_EQ(gifts, 1);
}

TEST_F(HomeManagerTest, TheAchievementBadgeShowsWithoutAProfileOrWhileAShareRewardWaits) {
    auto* user = engine::GameObject::Create("CoreUser")->AddComponent<CoreUser>();
    OpenHome();
    bool share = false;
    // The callback reads share by reference, so the loop changes its answer without installing it
    // again, and one frame is enough for the badge to follow.
    HomeManager::achievementShareWaiting = [&share] { return share; };
    struct Case {
        bool profile, share, shown;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        if (c.profile)
            user->user = UserEntry();
        else
            user->user.reset();
        share = c.share;
        Frame();
        EXPECT_EQ(home->achievementBadge->activeSelf(), c.shown) << c.profile << c.share;
    }
}

TEST_F(HomeManagerTest, AMessageThatLeadsHomeShowsTheSongAFailedDownloadMadeCurrent) {
    CoreData::SetCurrentSong("open.mp3");
    OpenHome();
    EXPECT_EQ(home->songName->text, "Song open.mp3");
    home->ShowBallList();
    CoreData::SetCurrentSong("lock.mp3");  // as a transition to that song does before its download
    // The second argument chooses what closing does: 1 leads to the home tab, while the gift test
    // passes 0 for a message that only closes.
    Util::ShowMessage("The song could not be downloaded", 1);
    Frame();
    ASSERT_NE(MessagePopup::instance, nullptr);
    MessagePopup::instance->Close();
    Frame(30);
    EXPECT_EQ(home->songName->text, "Song lock.mp3");
    EXPECT_EQ(home->activeTab(), 0);
    EXPECT_TRUE(fader.songs.empty()) << "the home screen stays: no fade to a new home scene";
}

TEST_F(HomeManagerTest, TheMenuLightsOneButtonFaintlyAndFollowsTheFreeVideosUnderTheBarsAndTheHomeTab) {
    OpenHome();
    MenuBawah* menu = home->menuBawah;
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->home, nullptr);
    menu->toko = MenuBawah::AddHighlight(engine::GameObject::Create("Toko", canvas));
    menu->gift = MenuBawah::AddHighlight(engine::GameObject::Create("Gift", canvas));
    // True when the chosen image is white at alpha 42/255, about 0.16, and the other two are fully
    // transparent. With nullptr no image matches, so all three must be transparent.
    const auto lit = [menu](engine::Image* chosen) {
        for (engine::Image* image : {menu->home, menu->toko, menu->gift}) {
            const engine::Color want(1, 1, 1, image == chosen ? 42.0f / 255.0f : 0);
            if (!(image->color == want)) return false;
        }
        return true;
    };
    EXPECT_TRUE(lit(menu->home)) << "the home tab shows";
    struct Case {
        void (MenuBawah::*pick)();
        engine::Image* chosen;
    };
    for (const Case& c :
         {Case{&MenuBawah::pilihToko, menu->toko}, Case{&MenuBawah::pilihGift, menu->gift},
          Case{&MenuBawah::pilihHome, menu->home}, Case{&MenuBawah::ResetColorMenu, nullptr}}) {
        (menu->*c.pick)();
        EXPECT_TRUE(lit(c.chosen));
    }

    // Popups are added as the screen's last children; the free videos go under the bottom bar.
    home->ShowBallList();
    engine::GameObject* popup = engine::GameObject::Create("FreeVideo(Clone)", &home->transform());
    popup->AddComponent<FreeVideo>();
    Frame();
    EXPECT_TRUE(lit(menu->gift));
    const auto& layers = home->transform().children();
    // The popup was created as the last child and has been moved to index 3, between Tabs at 2 and
    // BottomBar at 4. It therefore covers the tabs while the bar stays on top.
    ASSERT_EQ(popup->transform().GetSiblingIndex(), 3);
    EXPECT_EQ(layers[2]->gameObject()->name, "Tabs");
    EXPECT_EQ(layers[4]->gameObject()->name, "BottomBar");
    FreeVideo::instance->Close();
    Frame();
    EXPECT_TRUE(lit(nullptr)) << "closing: the balls tab is none of the three";
    // Gives the closing popup time to go, so that the home tab alone decides the highlight checked
    // next.
    Frame(30);
    home->ShowHome();
    EXPECT_TRUE(lit(menu->home));
}

}  // namespace
