// Whole runs in a tiny scene, frame by frame: the tap, hops on the beat, steering, landings, the fall
// and the end of the run.
#include <cmath>
#include <limits>

#include "game/gameplay/Diamond.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace {

class Run : public GameplayTest {
  protected:
    void SetUp() override {
        GameplayTest::SetUp();
        RunHooks::topBarUpdateScore = [this](int) {
            landings.push_back(Spawner::GetMusicTime());
            if (ph->endlessMode == 0) ++songLandings;
        };
    }

    // The real tile the ball is heading for: the nearest one ahead of it.
    const Block* NextTile() const {
        const float z = ball->transform().position().z;
        const Block* next = nullptr;
        for (const Block& bl : track->blockList) {
            const float tz = bl.obj->transform().position().z;
            if (bl.obj->activeSelf() && tz > z + 1e-3f && (!next || tz < next->obj->transform().position().z))
                next = &bl;
        }
        return next;
    }

    // A player who keeps the finger down and drags it so that the ball aims at the next tile's centre.
    void PlayFrames(int n) {
        for (int i = 0; i < n && controller->game == GameStatus::LIVE; ++i) {
            if (const Block* next = NextTile()) {
                const float x = next->obj->transform().position().x;
                // One screen width of drag moves the target FingerSpeed world units.
                engine::Input::QueuePointerMove({270 + x * 540 / RemoteVariables::FingerSpeed, 300});
            }
            Frames(1);
        }
    }

    void PressToStart() {
        engine::Input::QueuePointerDown({270, 300});
        Frames(1);
    }

    std::vector<float> landings;  // music time at every accepted landing
    int songLandings = 0;         // before the endless part
};

TEST_F(Run, ATapStartsTheRunOnlyWhileTheStartOverlayIsShown) {
    BuildScene();
    ui->gameui->SetActive(false);
    Tap();
    EXPECT_EQ(controller->game, GameStatus::DIE);
    EXPECT_FALSE(music->IsPlaying());

    ui->gameui->SetActive(true);
    const engine::Color before = track->blockList[0].GetColor();
    Tap();
    EXPECT_EQ(controller->game, GameStatus::LIVE);
    // The first tile counts as landed on, without score: it darkens and sinks, nothing sparkles.
    EXPECT_EQ(controller->score, 0);
    EXPECT_NEAR(track->blockList[0].GetColor().r, before.r * 0.78f, 1e-4f);
    EXPECT_GT(track->blockList[0].pj->sinkTime, 0);
    EXPECT_FALSE(track->blockList[0].ps->gameObject()->activeSelf());
    EXPECT_FALSE(ui->gameui->activeSelf());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(engine::Prefs::GetInt("PlayCount", 0), 1);
}

TEST_F(Run, WithoutInputTheBallFallsAtTheFirstTileOffTheCentreAndTheResultsFollowTwoSecondsLater) {
    BuildScene();
    Tap();
    ASSERT_TRUE(FramesUntil([&] { return controller->game == GameStatus::DIE; }, 600));
    // Tiles 1 and 2 are on the centre line; tile 3 stands at x = 4.
    EXPECT_EQ(controller->score, 2);
    EXPECT_LT(ball->transform().position().y, -9);
    const double fell = engine::Time::time();
    EXPECT_TRUE(FramesUntil([&] { return ui->gameover->activeSelf(); }, 200));
    EXPECT_NEAR(engine::Time::time() - fell, 2.0, 1.5 * kFrame);
    EXPECT_FALSE(ui->continueui->activeSelf()) << "a score of 10 or less never offers a continue";
    EXPECT_FALSE(ball->gameObject()->activeSelf());
    for (const Block& bl : track->blockList) EXPECT_FALSE(bl.obj->activeSelf());
    EXPECT_FALSE(ph->enabled());
}

TEST_F(Run, APlayerOnEveryTileLandsOnEveryBeatOfTheSongAndIntoTheEndlessPart) {
    SceneOptions o;
    o.songSeconds = 20;
    o.startTime = 1.0f;  // the first landing meets the song's beat at 1.0 s
    BuildScene(o);
    PressToStart();
    ASSERT_EQ(controller->game, GameStatus::LIVE);
    PlayFrames(60 * 45);
    EXPECT_EQ(controller->game, GameStatus::LIVE) << "fell after " << controller->score << " landings";
    EXPECT_GE(ph->endlessMode, 1);
    ASSERT_GT(landings.size(), 60u);

    // Against the song's beat grid, counted afresh at each restart of the song.
    const double beat = 0.5;
    double worst = 0, first = std::numeric_limits<double>::quiet_NaN(), last = 0;
    for (size_t i = 0; i < landings.size(); ++i) {
        const double k = std::round((landings[i] - o.startTime) / beat);
        const double error = landings[i] - (o.startTime + k * beat);
        worst = std::max(worst, std::fabs(error));
        if (i == 0) first = error;
        last = error;
    }
    EXPECT_LE(worst, kFrame);
    EXPECT_LT(std::fabs(last - first), 0.001);
    EXPECT_NEAR(landings.front(), o.startTime, kFrame);

    // Every landing of the song itself perfect, so the tiles grew from the fifth on until the next
    // growth would reach the largest size. (Tiles may move in the endless part.)
    EXPECT_GE(songLandings, 38);
    EXPECT_GE(controller->perfectCountMax, songLandings);
    EXPECT_GT(ph->timeScale, 1.0f) << "the speed-up began at tile 30";
    const float width = track->blockList[1].sq->transform().localScale().x;
    EXPECT_GT(width + RemoteVariables::Block_DeltaSize, RemoteVariables::Block_MaxSize - 0.05f);
    EXPECT_LT(width, RemoteVariables::Block_MaxSize);
}

TEST_F(Run, ADecoyBreaksUnderTheBallAndTheRunEnds) {
    SceneOptions o;
    o.newChallenge = true;
    BuildScene(o);
    PressToStart();
    PlayFrames(60 * 2);
    ASSERT_EQ(controller->game, GameStatus::LIVE);
    // Put a decoy where the next real tile stands and the real tile aside.
    const Block* next = NextTile();
    ASSERT_NE(next, nullptr);
    const engine::Vec3 at = next->obj->transform().position();
    Block& decoy = track->cloneList[0];
    decoy.obj->transform().SetPosition(at);
    decoy.obj->SetActive(true);
    next->obj->transform().SetPosition(at + engine::Vec3(20, 0, 0));
    const int score = controller->score;
    for (int i = 0; i < 60 && controller->game == GameStatus::LIVE; ++i) Frames(1);
    EXPECT_EQ(controller->game, GameStatus::DIE);
    EXPECT_EQ(controller->score, score);
    EXPECT_FALSE(decoy.obj->activeSelf());
}

TEST_F(Run, ADiamondTheBallGoesByUntakenTurnsTheStreakGoodAndOneItTakesDoesNot) {
    RemoteVariables::DiamondsRate = 1;  // the track places none: only the one put down below
    BuildScene();
    int marks = 0;
    RunHooks::topBarMarkGood = [&] { ++marks; };
    auto* gem = engine::GameObject::Create("Diamond", &track->diamond->transform());
    gem->transform().SetLocalPosition({0, 1.1f, 0});  // above its tile, as the themes build it
    gem->AddComponent<engine::SphereCollider>()->isTrigger = true;
    auto* diamond = gem->AddComponent<Diamond>();
    PressToStart();

    struct Case {
        float outwards;  // from its tile's centre, which the ball aims at, away from the track's middle
        int taken;
        int marked;
    };
    // The second diamond is the first placed again, still marked as taken from the first pass. It
    // lies beyond every tile (at most 4.5 to either side), so the ball's sideways swerves never reach it.
    const Case cases[] = {{0, 1, 0}, {6, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outwards);
        PlayFrames(30);
        const Block* next = NextTile();
        ASSERT_NE(next, nullptr);
        track->diamond->SetActive(true);
        track->diamond->transform().SetParent(&next->obj->transform(), false);
        const float side = next->obj->transform().position().x < 0 ? -1.0f : 1.0f;
        track->diamond->transform().SetLocalPosition({side * c.outwards, 0, 0});
        const float z = next->obj->transform().position().z;
        const int diamonds = controller->diamond;
        marks = 0;
        while (controller->game == GameStatus::LIVE && ball->transform().position().z < z + 4) PlayFrames(1);
        ASSERT_EQ(controller->game, GameStatus::LIVE);
        EXPECT_EQ(controller->diamond - diamonds, c.taken);
        EXPECT_EQ(marks, c.marked);
        EXPECT_TRUE(diamond->isGood);
    }
}

}  // namespace
