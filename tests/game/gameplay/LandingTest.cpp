// Landings one at a time: the scene's run is live but the game stands still (time scale 0), and each
// landing is the ball's trigger touching a tile at the moment the beat clock expects it.
#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace {

class Landing : public GameplayTest {
  protected:
    void SetUp() override {
        GameplayTest::SetUp();
        BuildScene();
        controller->game = GameStatus::LIVE;
        ph->SetEnabled(true);
        engine::Time::SetTimeScale(0);  // size changes still run frame by frame; nothing else moves
    }
    Block& Tile(int i) { return track->blockList[i]; }
    float Width(int i) { return Tile(i).sq->transform().localScale().x; }
    // The ball lands on tile i, `offset` beside its centre, exactly on the beat.
    void LandOn(int i, float offset) {
        ph->trustTime = 0;
        ph->beginTime = engine::Time::time();
        const engine::Vec3 centre = Tile(i).sq->transform().position();
        ball->transform().SetPosition({centre.x + offset, 0.5f, centre.z});
        ball->OnTriggerEnter(Tile(i).sq->GetComponent<engine::BoxCollider>());
        Frames(20);  // any size change ends
    }
};

TEST_F(Landing, ALandingScoresAndPutsTheBallOnTheTileAtRestHeight) {
    ball->transform().SetPosition({0.3f, 3, 5});
    LandOn(1, 0.3f);
    EXPECT_EQ(controller->score, 1);
    EXPECT_EQ(ball->transform().position(), engine::Vec3(0.3f, 0.2f, 9));
    EXPECT_EQ(Tile(1).pj->sinkTime, 1);
    EXPECT_FLOAT_EQ(track->burnPosition, 9);
}

TEST_F(Landing, ALandingAtExactlyThePerfectDistanceIsPerfect) {
    RemoteVariables::Block_PerfectSize = 0.25f;  // a distance a float holds exactly
    LandOn(1, 0.25f);
    EXPECT_EQ(ball->perfectStreak(), 1);
    LandOn(2, 0.2500001f);
    EXPECT_EQ(ball->perfectStreak(), -1);
}

TEST_F(Landing, PerfectStreaksSparkleFromTheThirdAndGrowTheTilesFromTheFifth) {
    struct Expect {
        int streak;
        int particles;  // 0: no sparkle
        float multiplier;
        float width;
    };
    const float w = 1.5f, grown = 1.5f + 0.25f;
    const Expect steps[] = {
        {1, 0, 0, w}, {2, 0, 0, w}, {3, 1, 3, w}, {4, 2, 3.5f, w}, {5, 3, 4, grown}, {6, 4, 4, grown + 0.25f},
    };
    for (const Expect& e : steps) {
        SCOPED_TRACE(e.streak);
        Block& tile = Tile(e.streak % 5);
        LandOn(e.streak % 5, 0);
        EXPECT_EQ(ball->perfectStreak(), e.streak);
        EXPECT_EQ(controller->perfectCountMax, e.streak);
        EXPECT_EQ(tile.ps->gameObject()->activeSelf(), e.particles > 0);
        if (e.particles > 0) {
            EXPECT_EQ(tile.ps->main.maxParticles, e.particles);
            EXPECT_FLOAT_EQ(tile.ps->sizeOverLifetime.sizeMultiplier, e.multiplier);
        }
        // Each growth may overshoot by less than one frame's step.
        const int growths = std::max(0, e.streak - 4);
        EXPECT_GE(Width(0), e.width - 1e-4f);
        EXPECT_LT(Width(0), e.width + 0.021f * growths + 1e-4f);
        EXPECT_FLOAT_EQ(Width(0), Width(3));
    }
    // A perfect landing after a non-perfect one starts the streak again at 1.
    LandOn(1, 1);
    EXPECT_EQ(ball->perfectStreak(), -1);
    LandOn(2, 0);
    EXPECT_EQ(ball->perfectStreak(), 1);
}

TEST_F(Landing, EveryFifthBadLandingInARowShrinksTheTilesOnce) {
    // Grow first, so there is room to shrink above the smallest size.
    for (int i = 0; i < 5; ++i) Tile(i).sq->transform().SetLocalScale({3, 0.2f, 3});
    const float before = Width(0);
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        LandOn(i % 5, 0.5f);
        EXPECT_EQ(ball->perfectStreak(), i % 5 == 0 ? 0 : -(i % 5));
        const int shrinks = i / 5;
        EXPECT_NEAR(Width(0), before - 0.25f * shrinks, 0.021f * shrinks + 1e-4f);
    }
    EXPECT_NEAR(Tile(0).sq->transform().localScale().z, Width(0), 1e-4f) << "depth keeps its ratio";
}

TEST_F(Landing, TheTilesNeverGrowToTheLargestSizeNorShrinkToTheSmallest) {
    for (int i = 0; i < 5; ++i) Tile(i).sq->transform().SetLocalScale({5.8f, 0.2f, 5.8f});
    for (int i = 1; i <= 7; ++i) LandOn(i % 5, 0);
    EXPECT_FLOAT_EQ(Width(0), 5.8f);
    for (int i = 0; i < 5; ++i) Tile(i).sq->transform().SetLocalScale({1.2f, 0.2f, 1.2f});
    for (int i = 1; i <= 5; ++i) LandOn(i % 5, 0.5f);
    EXPECT_FLOAT_EQ(Width(0), 1.2f);
}

TEST_F(Landing, ALandingOffTheBeatScoresNothing) {
    ph->trustTime = 0;
    ph->beginTime = engine::Time::time() + 0.2;  // the landing comes 0.2 s too early on a 0.5 s beat
    ball->OnTriggerEnter(Tile(1).sq->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(controller->score, 0);
    EXPECT_EQ(Tile(1).pj->sinkTime, 0);
}

TEST_F(Landing, StarsAndTheProgressBarFollowTheShareOfTheSongsBeats) {
    track->fullTime = 50;  // 100 beats of 0.5 s
    auto* bar = engine::GameObject::Create("RoadPercent");
    ui->roadPercent = bar;
    ui->roadPercentFill =
        engine::GameObject::Create("Fill", &bar->transform())->AddComponent<engine::Image>();
    ui->roadPercentPin =
        engine::GameObject::Create("Pin", &bar->transform())->AddComponent<engine::RectTransform>();
    for (int i = 0; i < 3; ++i)
        ui->roadPercentStars[i] = &engine::GameObject::Create("Star", &bar->transform())->transform();
    ui->ResetSetRoadPercent();

    struct Case {
        int score;
        int stars;
        bool marks[3];
        float pin;
    };
    const Case cases[] = {
        {0, 0, {false, false, false}, 0},      {29, 0, {false, false, false}, 69.6f},
        {30, 1, {false, false, false}, 72},    {33, 1, {true, false, false}, 79.2f},
        {59, 1, {true, false, false}, 141.6f}, {60, 2, {true, false, false}, 144},
        {67, 2, {true, true, false}, 160.8f},  {99, 2, {true, true, false}, 237.6f},
        {100, 3, {true, true, true}, 240},     {120, 3, {true, true, true}, 288},
        {121, 3, {true, true, true}, 288},  // past the bar's end the pin stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        controller->score = c.score;
        ui->SetRoadPercent();
        EXPECT_EQ(controller->GetStars(), c.stars);
        EXPECT_NEAR(ui->roadPercentFill->fillAmount, c.score * 2.4f / 290, 1e-5f);
        EXPECT_NEAR(ui->roadPercentPin->anchoredPosition().y, c.pin, 1e-3f);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ui->roadPercentStars[i]->gameObject()->activeSelf(), c.marks[i]);
    }
    ui->ResetSetRoadPercent();
    EXPECT_EQ(ui->roadPercentFill->fillAmount, 0);
    EXPECT_FALSE(ui->roadPercentStars[2]->gameObject()->activeSelf());
}

TEST_F(Landing, AWideTextTileFirstInTheListBlocksEveryGrowth) {
    Tile(0).sq->transform().SetLocalScale(track->scaleTextSize);  // 10.5 wide, above the largest size
    for (int i = 1; i <= 6; ++i) LandOn(i % 4 + 1, 0);
    EXPECT_FLOAT_EQ(Width(1), 1.5f);
    EXPECT_FLOAT_EQ(Width(0), track->scaleTextSize.x);
}

}  // namespace
