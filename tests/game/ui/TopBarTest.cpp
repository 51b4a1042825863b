/*
 * Exercises the score bar in both modes: the diamond balance, score and streak labels, landing
 * bursts, and the buttons that open popups. A balance change is stored within the call, while the
 * label follows later: a flash of about 0.4 s of game time, then a count through the pending
 * amount. Tests therefore check the store at once and the label after running frames. Score calls
 * arrive directly or through RunHooks, which lead to the latest bar. The fixture sets several
 * globals, and its teardown clears them again.
 */
#include "game/ui/ingame/TopBar.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/CoreData.h"
#include "game/data/Util.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/RunHooks.h"
#include "game/ui/ingame/IBoardManager.h"
#include "game/ui/ingame/TopBarLayout.h"
#include "tests/game/GameFixture.h"

namespace {

// Stands in for the leaderboard popup: remembers what it was set up with.
class FakeBoard : public engine::Component, public IBoardManager {
  public:
    // Static because the popups are created by a factory and may be destroyed before a test reads
    // the list. It outlives each test, so SetUp empties it.
    static inline std::vector<std::pair<std::string, int>> setups;
    void SetupBoard(const std::string& boardId, int score) override { setups.emplace_back(boardId, score); }
};

class TopBarTest : public GameTest {
  protected:
    SoundManager* sounds = nullptr;
    CoreData* store = nullptr;
    engine::Transform* canvas = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        engine::Log::SetStderr(false);
        ASSERT_TRUE(engine::Audio::Init(engine::AudioDeviceKind::Null));
        // Moves the audio clock by the length of each test frame. Unscaled time is used, so sounds
        // go on ending while a test sets the time scale to 0.
        engine::FrameLoop::AddHook(engine::FramePhase::EndOfFrame, "audio-clock",
                                   [] { engine::Audio::EndFrame(engine::Time::unscaledDeltaTime()); });
        {
            engine::BuildScope scope;
            sounds = engine::GameObject::Create("Sounds")->AddComponent<SoundManager>();
            sounds->sfxFolder = "/nonexistent/sfx";  // every clip a soft tone made in code
        }
        store = engine::GameObject::Create("CoreData")->AddComponent<CoreData>();
        store->SetDiamonds(0);
        auto* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        canvas = &canvasObject->transform();
        // A local copy lets the callback capture the canvas pointer alone instead of the fixture.
        // The callback is a global and is cleared in TearDown, before the canvas goes.
        engine::Transform* screen = canvas;  // the screen the bar's popups open on
        Util::popupParent = [screen] { return screen; };
        FakeBoard::setups.clear();
    }
    void TearDown() override {
        // The globals are emptied first, so none keeps pointing at objects of a finished test.
        // Audio was started after the base fixture and is shut down only after the base has been
        // torn down.
        Util::popupParent = nullptr;
        GameController::controller = nullptr;
        RunHooks::Reset();
        engine::Tween::Clear();
        GameTest::TearDown();
        engine::Audio::Shutdown();
        engine::Log::SetStderr(true);
    }

    TopBar* Bar(TopBarMode mode = TopBarMode::Game) {
        TopBar* bar = BuildTopBar(canvas, mode);
        Frame();  // Start: the stored balance shown
        return bar;
    }
    // Reads the setting itself, past CoreData and the label. The default of -999 marks a missing
    // key, since 0 and small negative balances are real results here.
    int Stored() const { return engine::Prefs::GetInt("diamonds", -999); }

    // Which of the balance sounds a change plays: each is tried alone, the others muted by name.
    std::set<std::string> SoundsOf(TopBar* bar, int change, Income_Type type) {
        // Each call applies the change four times, once per sound, so a change of 5 adds 20 to the
        // balance. Tests that check exact balances should not call this first with a non-zero
        // change.
        std::set<std::string> heard;
        std::string SoundManager::*fields[] = {&SoundManager::coins, &SoundManager::buy,
                                               &SoundManager::diamond, &SoundManager::gameButton};
        const std::string names[] = {"coins", "buy", "diamond", "click"};
        for (int i = 0; i < 4; ++i) {
            // In round i only field i keeps a real name. In round 1, for instance, "buy" can be
            // heard while coins, diamond and click are all "muted".
            for (int j = 0; j < 4; ++j) sounds->*fields[j] = i == j ? names[j] : "muted";
            // No frame runs between the two counts, so no sound can end in between and a higher
            // count means that this call played one.
            const int before = sounds->source()->oneShotsPlaying();
            bar->UpdateDiamond(change, type);
            if (sounds->source()->oneShotsPlaying() > before) heard.insert(names[i]);
        }
        // All four fields end on the short test names, not on the values they had before the call.
        for (int j = 0; j < 4; ++j) sounds->*fields[j] = names[j];
        return heard;
    }
    // A null component counts as not active, and so does one whose parent is hidden.
    static bool Active(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    // The shown children of that name (bursts that ended their show are hidden, kept for reuse).
    static int Children(engine::Transform* parent, const std::string& name) {
        int n = 0;
        for (engine::Transform* child : parent->children())
            n += child->gameObject()->name == name && child->gameObject()->activeSelf();
        return n;
    }
};

TEST_F(TopBarTest, AChangeOfFiveOrMorePlaysCoinsASpendPlaysBuyAndSmallGainsAreSilent) {
    TopBar* bar = Bar();
    struct Case {
        int change;
        Income_Type type;
        std::set<std::string> sounds;
    };
    // The values sit on both sides of the limits: 4 is silent and 5 plays coins, 0 is silent and
    // -1 already plays buy. The source of the income makes no difference to the sound.
    const Case cases[] = {{3, Income_Type::PLAY, {}},         {4, Income_Type::VIDEO, {}},
                          {0, Income_Type::PLAY, {}},         {5, Income_Type::PLAY, {"coins"}},
                          {150, Income_Type::IAP, {"coins"}}, {-20, Income_Type::NONE, {"buy"}},
                          {-1, Income_Type::NONE, {"buy"}}};
    for (const Case& c : cases) EXPECT_EQ(SoundsOf(bar, c.change, c.type), c.sounds) << c.change;
}

TEST_F(TopBarTest, IncomeIsReportedWithItsSourceAndSpendingIsNot) {
    TopBar* bar = Bar();
    bar->UpdateDiamond(-20, Income_Type::NONE);
    EXPECT_EQ(analytics->Count("currency_income"), 0);
    bar->UpdateDiamond(7, Income_Type::HOURLY_GIFT);
    // An assertion, not an expectation, because the event's pointer is used straight after it.
    ASSERT_EQ(analytics->Count("currency_income"), 1);
    const SentEvent* e = analytics->Last("currency_income");
    EXPECT_EQ(e->Param("item_source"), "HOURLY_GIFT");
    // Event parameters are compared as text, hence "7" and not a number.
    EXPECT_EQ(e->Param("item_value"), "7");
}

TEST_F(TopBarTest, PlusTenThenPlusFiveAreStoredAtOnceFlashAndCountUpToFifteenAfterPointFourSeconds) {
    TopBar* bar = Bar(TopBarMode::Home);
    ASSERT_EQ(bar->diamiondText->text, "0");
    bar->UpdateDiamond(10, Income_Type::PLAY);
    EXPECT_EQ(Stored(), 10) << "stored before any frame: closing the app now loses nothing";
    EXPECT_TRUE(Active(bar->diamondPlusText));
    EXPECT_EQ(bar->diamondPlusText->text, "+10");
    // These three frames and the twenty below make 23, or 0.38 s at 60 frames a second, just short
    // of the 0.4 s flash.
    Frame(3);
    bar->UpdateDiamond(5, Income_Type::VIDEO);
    EXPECT_EQ(bar->diamondPlusText->text, "+5");
    EXPECT_EQ(Stored(), 15);

    Frame(20);  // 0.38 s after the first call
    EXPECT_EQ(bar->diamiondText->text, "0") << "the shown number waits for the flash";

    std::vector<int> shown;
    for (int i = 0; i < 60; ++i) {
        Frame();
        shown.push_back(std::stoi(bar->diamiondText->text));
    }
    EXPECT_EQ(Stored(), 15);
    EXPECT_EQ(store->GetDiamonds(), 15);
    EXPECT_EQ(shown.back(), 15);
    EXPECT_EQ(bar->pendingAmount(), 0);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << "counts upwards only";
    // Counting from 0 to 15 in single steps shows up to 16 different numbers, while a jump would
    // show two.
    EXPECT_GT(std::set<int>(shown.begin(), shown.end()).size(), 10u) << "counted, not jumped";
    EXPECT_FALSE(Active(bar->diamondPlusText)) << "the flash is hidden again";
}

TEST_F(TopBarTest, ABigAmountCountsInAboutAQuarterSecond) {
    TopBar* bar = Bar();
    bar->UpdateDiamond(1000, Income_Type::IAP);
    // The pending amount stays 0 during the flash, so this loop ends on the frame that hands the
    // amount over. The limit of 40 frames keeps a flash that never ends from hanging the test.
    for (int i = 0; i < 40 && bar->pendingAmount() == 0; ++i) Frame();  // the flash
    // Starts at 1 to include the frame on which the amount became pending. The bounds of 12 to 20
    // frames below mean 0.2 to 0.33 s.
    int frames = 1;
    while (bar->pendingAmount() > 0 && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(bar->diamiondText->text, "1000");
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 20);
}

TEST_F(TopBarTest, ASpendFlashesMinusAndAnOverdraftIsBookedBelowZero) {
    store->SetDiamonds(5);
    TopBar* bar = Bar();
    ASSERT_EQ(bar->diamiondText->text, "5");
    bar->UpdateDiamond(-20, Income_Type::NONE);
    EXPECT_EQ(bar->diamondPlusText->text, "-20");
    // The spend has been made, but the sign still has its earlier value: the label has not begun
    // to move while the flash is up. After 90 frames it counts down from 5 to -15.
    EXPECT_EQ(bar->countSign(), 1) << "the direction is set when the flash ends";
    Frame(90);
    EXPECT_EQ(bar->countSign(), -1);
    EXPECT_EQ(Stored(), -15) << "callers check affordability; the bar does not";
    EXPECT_EQ(bar->diamiondText->text, "-15");
}

TEST_F(TopBarTest, WhileTheBarIsHiddenTheBalanceIsStoredAtOnceWithoutAFlash) {
    TopBar* bar = Bar();
    bar->gameObject()->SetActive(false);
    bar->UpdateDiamond(12, Income_Type::ACHIEVEMENT);
    EXPECT_EQ(Stored(), 12);
    // Uses activeSelf because the bar itself is hidden: a check through the hierarchy would be
    // false even if the flash had been switched on.
    EXPECT_FALSE(bar->diamondPlusText->gameObject()->activeSelf());
    // With no flash to wait for, the amount is pending straight away and stays so until the bar is
    // shown and frames run.
    EXPECT_EQ(bar->pendingAmount(), 12);
    bar->gameObject()->SetActive(true);  // the counter runs once the bar is shown
    Frame(30);
    EXPECT_EQ(bar->diamiondText->text, "12");

    // A bar paid before its first frame, shown or hidden, counts up to the stored balance once.
    for (bool shown : {true, false}) {
        // No frame runs between building and paying, so the bar has not started yet when the
        // diamonds arrive. Showing the stored balance at the start and then counting the same 7
        // again would end 7 too high. The expected labels are 19 after the first pass and 26 after
        // the second.
        TopBar* fresh = BuildTopBar(canvas, TopBarMode::Home);
        fresh->gameObject()->SetActive(shown);
        fresh->UpdateDiamond(7, Income_Type::ACHIEVEMENT);
        fresh->gameObject()->SetActive(true);
        Frame(60);
        EXPECT_EQ(fresh->diamiondText->text, std::to_string(Stored())) << (shown ? "shown" : "hidden");
    }
}

TEST_F(TopBarTest, PausedTimeHoldsTheCountNotTheStoreAndABarHiddenMidFlashCountsOnItsReturn) {
    TopBar* bar = Bar();
    bar->UpdateDiamond(10, Income_Type::PLAY);
    engine::Time::SetTimeScale(0);
    Frame(60);
    EXPECT_EQ(Stored(), 10);
    EXPECT_EQ(bar->diamiondText->text, "0") << "the flash waits in game time";
    engine::Time::SetTimeScale(1);
    Frame(60);
    EXPECT_EQ(bar->diamiondText->text, "10");

    bar->UpdateDiamond(8, Income_Type::PLAY);
    // Five frames is about 0.08 s, so the bar is hidden while its flash is still up.
    Frame(5);
    bar->gameObject()->SetActive(false);  // e.g. a page hides the bar within 0.4 s
    Frame(40);
    EXPECT_EQ(Stored(), 18);
    bar->gameObject()->SetActive(true);
    Frame(60);
    // 10 and 8 make 18. Losing the interrupted flash would leave 10, and counting it twice would
    // give 26.
    EXPECT_EQ(bar->diamiondText->text, "18") << "the shown balance catches up, counted once";
    EXPECT_EQ(Stored(), 18);

    bar->UpdateDiamond(4, Income_Type::PLAY);
    // The amount is already in the store when the bar is destroyed mid-flash, so 18 becomes 22
    // with no bar left to count it.
    engine::Destroy(bar->gameObject());  // the player leaves the scene within 0.4 s
    Frame(40);
    EXPECT_EQ(Stored(), 22) << "a change is never lost";
    EXPECT_EQ(TopBar::instance, nullptr);
}

TEST_F(TopBarTest, ScoreAndStreakLabelsFollowTheLandingsThroughGoodMissAndPrepare) {
    TopBar* bar = Bar();
    // Goes through the hooks, as a caller that does not know the bar would, so their connection to
    // it is tested together with the labels.
    RunHooks::topBarGamePrepare();
    EXPECT_EQ(bar->scoreTextWhite->text, "0");
    EXPECT_EQ(bar->scoreKetText->text, "");
    EXPECT_FALSE(Active(bar->diamiondText)) << "a run hides the balance";

    RunHooks::topBarUpdateScore(1);
    EXPECT_EQ(bar->scoreTextWhite->text, "1");
    EXPECT_EQ(bar->scoreTextBlack->text, "1");
    EXPECT_EQ(bar->scoreKetText->text, "PERFECT");
    EXPECT_EQ(bar->scoreKetTextNumber->text, "1x");
    for (int s = 2; s <= 3; ++s) RunHooks::topBarUpdateScore(s);
    RunHooks::topBarMarkGood();  // a diamond went by untaken
    // Three landings were made before the mark, and the limit is set seven beyond them. The streak
    // reads GOOD from 4x up to 11x and returns to PERFECT at 12x.
    EXPECT_EQ(bar->limitGood, 10);

    struct Step {
        const char* kind;
        const char* count;
    };
    const Step steps[] = {{"GOOD", "4x"}, {"GOOD", "5x"},  {"GOOD", "6x"},  {"GOOD", "7x"},    {"GOOD", "8x"},
                          {"GOOD", "9x"}, {"GOOD", "10x"}, {"GOOD", "11x"}, {"PERFECT", "12x"}};
    int score = 3;
    for (const Step& step : steps) {
        // The score rises before each call, from 4 to 12, in step with the streak number expected
        // in the table.
        RunHooks::topBarUpdateScore(++score);
        EXPECT_EQ(bar->scoreKetText->text, step.kind) << step.count;
        EXPECT_EQ(bar->scoreKetTextNumber->text, step.count);
    }

    RunHooks::topBarMarkGood();
    RunHooks::topBarUpdateScore(++score);
    RunHooks::topBarSetScoreText(true);  // the fall
    EXPECT_EQ(bar->scoreKetText->text, "MISS");
    EXPECT_EQ(bar->scoreKetTextNumber->text, "");
    // The fall puts the streak count back to 0 but leaves the kind at GOOD. Only the prepare below
    // returns it to PERFECT.
    EXPECT_EQ(bar->typeScoreket, SCOREKET::GOOD);
    EXPECT_EQ(bar->indexKet, 0);
    RunHooks::topBarClearStreakLabels();
    EXPECT_EQ(bar->scoreKetText->text, "");

    RunHooks::topBarGamePrepare();
    EXPECT_EQ(bar->typeScoreket, SCOREKET::PERFECT);
    // The second mark came at a streak of 12, so the limit is 12 + 7 = 19, and it keeps that value
    // into the next run.
    EXPECT_EQ(bar->limitGood, 19) << "not reset by a new run";
    EXPECT_EQ(bar->scoreTextBlack->text, "0");
}

TEST_F(TopBarTest, BurstsFollowTheKindBeforeTheLandingAndTheFireBallEveryTenPerfects) {
    TopBar* bar = Bar();
    auto* fireObject = engine::GameObject::Create("FireBall");
    auto* fireBall = fireObject->AddComponent<engine::ParticleSystem>();
    // Starts switched off, so that finding it active later can only be the bar's doing.
    fireObject->SetActive(false);
    auto* controllerObject = engine::GameObject::Create("Controller");
    controllerObject->SetActive(false);  // only its fields are needed
    auto* controller = controllerObject->AddComponent<GameController>();
    controller->particleFireBall = fireBall;
    controller->score = 0;
    GameController::controller = controller;
    bar->GamePrepare();

    // Bursts are added beside the template, under the same parent. The template has another name,
    // so counting "PerfectBurst" leaves it out.
    engine::Transform* group = bar->particlePerfect->transform().parent();
    EXPECT_FALSE(bar->LineOn->activeSelf());
    for (int s = 1; s <= 9; ++s) bar->UpdateScore(s);
    // No frame has run since the first landing, so none of the nine bursts can have ended yet.
    // Nine perfects do not light the fire ball; the tenth does.
    EXPECT_EQ(Children(group, "PerfectBurst"), 9);
    EXPECT_TRUE(bar->LineOn->activeSelf());
    EXPECT_FALSE(fireObject->activeSelf());
    bar->UpdateScore(10);
    EXPECT_TRUE(fireObject->activeSelf());
    EXPECT_TRUE(fireBall->isPlaying());

    bar->MarkGood();
    bar->UpdateScore(11);  // the kind before this landing is GOOD
    EXPECT_EQ(Children(group, "GoodBurst"), 1);
    EXPECT_FALSE(fireObject->activeSelf()) << "a GOOD streak puts the fire ball out";
    bar->SetScoreText(true);
    // A miss shows a burst as well, of the kind that was current before it, which brings the GOOD
    // ones to two and leaves the PERFECT ones at ten.
    EXPECT_EQ(Children(group, "GoodBurst"), 2);
    EXPECT_EQ(Children(group, "PerfectBurst"), 10);

    // Copies must appear exactly where the template sits, so each shown GOOD burst is compared
    // with the template's world position.
    engine::Vec3 anchor = bar->particlePerfect->transform().position();
    for (engine::Transform* child : group->children())
        if (child->gameObject()->name == "GoodBurst" && child->gameObject()->activeSelf()) {
            EXPECT_NEAR(child->position().x, anchor.x, 1e-3);
            EXPECT_NEAR(child->position().y, anchor.y, 1e-3);
        }
    Run(0.7);
    EXPECT_EQ(Children(group, "PerfectBurst") + Children(group, "GoodBurst"), 0)
        << "copies hide once their show ended";
    EXPECT_TRUE(group->Find("particlePerfect")) << "the template stays";

    // Hidden copies are shown again instead of new ones being built, so a long run builds none.
    const int kept = group->childCount();
    // The landings are 0.45 s apart. The child count staying the same proves that the hidden
    // copies from the first part of the test are enough for them.
    for (int s = 12; s <= 40; ++s) {
        bar->UpdateScore(s);
        Run(0.45);
    }
    EXPECT_EQ(group->childCount(), kept);
    const int shown = Children(group, "PerfectBurst") + Children(group, "GoodBurst");
    // Without this last landing, a bar that had stopped showing bursts would pass the child count
    // check too.
    bar->UpdateScore(41);
    EXPECT_EQ(Children(group, "PerfectBurst") + Children(group, "GoodBurst"), shown + 1)
        << "a landing still shows one";
}

TEST_F(TopBarTest, TheLeaderboardButtonStoresTheTotalAndOpensTheBoardOnIt) {
    // The factory gives the popup the name a later lookup uses to find and destroy it, and adds
    // the fake board that records what the bar passes in.
    engine::Prefabs::Register("LeaderBoard", [](engine::Transform* parent) {
        auto* popup = engine::GameObject::Create("LeaderBoard(Clone)", parent);
        popup->AddComponent<FakeBoard>();
        return popup;
    });
    TopBar* bar = Bar(TopBarMode::Home);
    bar->ShowLeaderBoard();
    EXPECT_EQ(CoreData::GetBestScore("Total"), 0) << "an empty catalogue sums to 0";
    ASSERT_EQ(FakeBoard::setups.size(), 1u);

    catalog.songs = FixtureCatalog::Songs(3, "OPEN");
    CoreData::SetBestScore(40, "song0.mp3");
    CoreData::SetBestScore(2, "song2.mp3");
    CoreData::SetBestScore(500, "mine.mp3");  // an imported song is not on the board
    // An open board blocks a second one, so the first has to be removed, and a frame is run before
    // the button is pressed.
    engine::Destroy(engine::GameObject::Find("LeaderBoard(Clone)"));
    Frame();
    // Pressed through the real button, which also covers its place in the layout and its link to
    // the bar; the first opening called the method directly.
    engine::GameObject::Find("Canvas/TopBar/Buttons/LeaderBoard")->GetComponent<engine::Button>()->Press();
    // The sum is 40 for song0, nothing for song1 and 2 for song2. Counting the imported song would
    // give 542.
    EXPECT_EQ(CoreData::GetBestScore("Total"), 42);
    ASSERT_EQ(FakeBoard::setups.size(), 2u);
    EXPECT_EQ(FakeBoard::setups.back(), (std::pair<std::string, int>{"Total", 42}));
    bar->ShowLeaderBoard();
    EXPECT_EQ(FakeBoard::setups.size(), 2u) << "no second board while one is open";
}

TEST_F(TopBarTest, TheShopOpensOnceWithItsClickAndEventAndFreeVideoOpensAndCloses) {
    // Both popups are bare objects, enough to tell whether one is open. The name is captured by
    // value because the factory runs long after this loop has ended.
    for (const char* name : {"Shop", "FreeVideo"})
        engine::Prefabs::Register(name, [name](engine::Transform* parent) {
            return engine::GameObject::Create(std::string(name) + "(Clone)", parent);
        });
    TopBar* bar = Bar(TopBarMode::Home);
    EXPECT_TRUE(Active(bar->diamiondText)) << "the home screen shows the balance";

    // A change of 0 plays no click. The call also leaves the button sound named "click", no longer
    // muted, for the press below.
    EXPECT_EQ(SoundsOf(bar, 0, Income_Type::NONE).count("click"), 0u);
    const int before = sounds->source()->oneShotsPlaying();
    engine::GameObject::Find("Canvas/TopBar/Diamond/Shop")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(sounds->source()->oneShotsPlaying(), before + 1);
    EXPECT_NE(engine::GameObject::Find("Shop(Clone)"), nullptr);
    EXPECT_EQ(analytics->Count("Button_Shop"), 1);
    bar->ShowShop();
    // The second request neither sends an event nor plays a click, so the check for an open shop
    // comes before both.
    EXPECT_EQ(analytics->Count("Button_Shop"), 1) << "nothing while the shop is open";
    EXPECT_EQ(sounds->source()->oneShotsPlaying(), before + 1);

    bar->ShowFreeVideo();
    EXPECT_EQ(analytics->Count("Button_FreeVideo"), 1);
    ASSERT_NE(engine::GameObject::Find("FreeVideo(Clone)"), nullptr);
    bar->HapusFreeVideo();
    // The popup is looked up again only after a frame, when its removal has taken effect.
    Frame();
    EXPECT_EQ(engine::GameObject::Find("FreeVideo(Clone)"), nullptr);
    bar->HapusFreeVideo();  // nothing to close: nothing happens
}

TEST_F(TopBarTest, TheLatestBarIsTheOneCallersReach) {
    TopBar* game = Bar();
    TopBar* home = Bar(TopBarMode::Home);
    EXPECT_EQ(TopBar::instance, home);
    RunHooks::topBarUpdateScore(3);
    EXPECT_EQ(home->scoreTextWhite->text, "3");
    // The older bar still exists but no longer receives scores, so its label keeps the "0".
    EXPECT_EQ(game->scoreTextWhite->text, "0");
    engine::Destroy(home->gameObject());
    Frame();
    // Destroying the latest bar does not hand the role back to the older one: the instance is null
    // and the hook empty although `game` is still alive. Callers therefore have to test a hook
    // before calling it.
    EXPECT_EQ(TopBar::instance, nullptr);
    EXPECT_FALSE(RunHooks::topBarUpdateScore);
}

}  // namespace
