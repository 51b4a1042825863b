// The small pieces of a run: the diamond, the collector, the fall trigger, text labels, the centre
// effect and the tile hit. Contacts are handed to the components directly.
#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/CheckCenter.h"
#include "game/gameplay/Diamond.h"
#include "game/gameplay/indexColor.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace {

// Each test starts with the default scene already built. A test that needs other scene options
// calls TearDown and then GameplayTest::SetUp by name, because this class's own SetUp would build
// the default scene once more.
class Pieces : public GameplayTest {
  protected:
    void SetUp() override {
        GameplayTest::SetUp();
        BuildScene();
    }
    engine::Collider* BallVolume() const { return ball->GetComponent<engine::SphereCollider>(); }
    // The tag tells what kind of thing has been passed, so it is set together with the trigger box
    // whose exit the test reports.
    static engine::Collider* VolumeOf(engine::GameObject* o, const std::string& tag) {
        o->tag = tag;
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        return box;
    }
};

// The touch hides only the gem's mesh; the holder above it stays on while the burst plays and is
// switched off afterwards.
TEST_F(Pieces, ADiamondTouchedInAnyStateCountsAndFreesItsHolderAfterItsBurst) {
    auto* gem = engine::GameObject::Create("Diamond", &track->diamond->transform());
    gem->AddComponent<engine::MeshRenderer>();
    auto* diamond = gem->AddComponent<Diamond>();
    track->diamond->SetActive(true);
    track->diamond->transform().SetPosition({0, 1, 50});
    controller->game = GameStatus::DIE;  // the fall sequence runs
    diamond->OnTriggerEnter(BallVolume());
    EXPECT_EQ(controller->diamond, 1);
    EXPECT_TRUE(diamond->isGood);
    EXPECT_FALSE(diamond->mesh->enabled());
    EXPECT_EQ(LogLinesContaining("Yo"), 1);
    // At 60 frames a second 35 frames are 0.583 s and 38 are 0.633 s, so the holder goes off about
    // 0.6 s after the touch. The mesh must be on again by then, or the next diamond placed with
    // this holder would not be seen.
    Frames(35);
    EXPECT_TRUE(track->diamond->activeSelf());
    Frames(3);
    EXPECT_FALSE(track->diamond->activeSelf());
    EXPECT_TRUE(diamond->mesh->enabled());
}

TEST_F(Pieces, TheCollectorRecyclesWhatThePlayerPassedOnlyDuringARun) {
    auto* collector = engine::GameObject::Create("C")->AddComponent<Colletor>();
    auto* tree = engine::GameObject::Create("Tree");
    auto* ground = engine::GameObject::Create("Ground");
    track->groundParts = {ground, engine::GameObject::Create("G2"), engine::GameObject::Create("G3")};
    engine::Collider* treeVolume = VolumeOf(tree, GAMETAG::Tree);
    engine::Collider* groundVolume = VolumeOf(ground, GAMETAG::Ground);
    engine::Collider* tileVolume = track->blockList[0].sq->GetComponent<engine::BoxCollider>();

    collector->OnTriggerExit(treeVolume);
    EXPECT_EQ(tree->transform().position().z, 0) << "nothing moves before the run";

    // The same exit that did nothing a moment ago now moves the tree, so the state of the game
    // alone makes the difference.
    controller->game = GameStatus::LIVE;
    collector->OnTriggerExit(treeVolume);
    collector->OnTriggerExit(groundVolume);
    collector->OnTriggerExit(tileVolume);
    EXPECT_EQ(tree->transform().position().z, 120);
    EXPECT_EQ(ground->transform().localPosition().z, 80);  // two more pieces of 40 ahead
    // The five tiles of the first layout leave the count at 4. The recycled tile becomes number 5
    // and belongs at 5 x 9 = 45.
    EXPECT_EQ(track->spawnCount, 5);
    EXPECT_FLOAT_EQ(track->blockList[0].pj->flyEndPosition.z, 45);
    EXPECT_FLOAT_EQ(track->blockList[0].obj->transform().position().z, 95) << "it flies in from 50 ahead";
    // 15 frames are 0.25 s, enough for the whole flight from 95 to 45.
    Frames(15);
    EXPECT_FLOAT_EQ(track->blockList[0].obj->transform().position().z, 45);
}

TEST_F(Pieces, StrikingAnObstacleBouncesTheBallBackAndEndsTheRunTwoSecondsLater) {
    auto* wall = engine::GameObject::Create("Wall")->AddComponent<DeathTrigger>();
    ph->rb->velocity = {0, 0, 5};
    wall->OnCollisionEnter(BallVolume());
    EXPECT_EQ(controller->game, GameStatus::P_DIE) << "a strike outside the run still bounces";

    // The first strike left the state at P_DIE. The tap has to bring it to LIVE, so that the
    // second strike falls inside a run and leads on to the results.
    Tap();
    ASSERT_EQ(controller->game, GameStatus::LIVE);
    wall->OnCollisionEnter(BallVolume());
    EXPECT_EQ(controller->game, GameStatus::P_DIE);
    const float z = ball->transform().position().z;
    Frames(30);
    EXPECT_GT(ball->transform().position().z, z) << "the ball keeps its forward motion while bouncing";
    EXPECT_FALSE(ui->gameover->activeSelf());
    // With the 30 frames above this makes 125 frames, or 2.08 s, just past the two seconds after
    // which the results appear.
    Frames(95);
    EXPECT_TRUE(ui->gameover->activeSelf());
    EXPECT_EQ(controller->game, GameStatus::DIE);
}

TEST_F(Pieces, ATextLabelFliesBackOnceAndHidesWhereItStarted) {
    LineBreak* label = track->blockList[2].text;
    label->gameObject()->SetActive(true);
    Frames(1);
    label->StartHide();
    label->StartHide();  // already hiding: no second fly-off
    Frames(15);
    // The label flies at 20 units a second and has made 16 steps after 15 frames, the first within
    // StartHide: 20 x 16 / 60 = 5.33 back. The tolerance is little more than one step of 0.33, so
    // two fly-offs adding up would show.
    EXPECT_NEAR(label->transform().localPosition().z, -20 * 16 / 60.0f, 0.4f);
    Frames(20);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->transform().localPosition(), label->originalPosition);
    // Switching the label on for its next use must find the hiding flag clear, since StartHide
    // does nothing while it is set.
    label->gameObject()->SetActive(true);
    EXPECT_FALSE(label->isHiding);
}

TEST_F(Pieces, TheBallCrossingATileCentreRestartsItsColourEffectAndSetsTheColourIndex) {
    auto* tile = track->blockList[1].sq;
    auto* colour = tile->AddComponent<indexColor>();
    // The index does two jobs: it picks the entry of listParticle to play, here the second, and it
    // is the value handed to the track as its colour index.
    colour->index = 1;
    auto* centre = tile->AddComponent<CheckCenter>();
    centre->indexColor = colour;
    for (int i = 0; i < 2; ++i) {
        auto* fx = engine::GameObject::Create("Fx", &tile->transform());
        centre->listParticle.push_back(fx->AddComponent<engine::ParticleSystem>());
    }
    Frames(1);
    EXPECT_FALSE(centre->listParticle[1]->gameObject()->activeSelf());
    centre->OnTriggerEnter(BallVolume());
    EXPECT_FALSE(centre->listParticle[1]->gameObject()->activeSelf()) << "no effect outside a run";
    EXPECT_EQ(track->currentColorBlockBg, 1);

    controller->game = GameStatus::LIVE;
    // Set back to 0 so that the second crossing has to write the index again; the 1 from the first
    // crossing would hide a failure.
    track->currentColorBlockBg = 0;
    centre->OnTriggerEnter(BallVolume());
    EXPECT_TRUE(centre->listParticle[1]->gameObject()->activeSelf());
    EXPECT_FALSE(centre->listParticle[0]->gameObject()->activeSelf());
    EXPECT_EQ(track->currentColorBlockBg, 1);
}

TEST_F(Pieces, ALandedTileDarkensMoreInTheEndlessPartAndItsDecoysFlyAway) {
    struct Case {
        int theme;
        int endless;
        float f;
        engine::Vec3 decoyMove;  // over 0.3 s
    };
    const Case cases[] = {{1, 0, 0.22f, {0, 0, -9}},
                          {1, 1, 0.7f, {0, 0, -9}},
                          {7, 0, 0.45f, {0, 0, -9}},
                          {7, 1, 0.9f, {0, 0, -9}},
                          {0, 0, 0.22f, {0, -12, 0}}};
    // SetUp has already built a scene without decoys. It is taken down, and only the base fixture
    // is set up again before the scene with decoys is built.
    TearDown();
    GameplayTest::SetUp();
    SceneOptions o;
    o.newChallenge = true;
    BuildScene(o);
    ASSERT_EQ(track->cloneList.size(), 12u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "theme " << c.theme << " endless " << c.endless);
        track->themeId = c.theme;
        ph->endlessMode = c.endless;
        Block& tile = track->blockList[2];
        // Hit leaves the tile darkened, so each case starts from the same colour again.
        tile.SetColor({0.8f, 0.6f, 0.4f, 0.5f});
        Block& decoy = track->cloneList[0];
        Block& elsewhere = track->cloneList[1];
        decoy.obj->SetActive(true);
        decoy.obj->transform().SetPosition({6.1f, 0, tile.obj->transform().position().z});
        elsewhere.obj->SetActive(true);
        // Nine units on is the place of the next tile, so this decoy shares the lane of the first
        // but not its row.
        elsewhere.obj->transform().SetPosition({6.1f, 0, tile.obj->transform().position().z + 9});
        track->Hit(tile, 0);
        const engine::Color got = tile.GetColor();
        // The colour moves by the share f towards opaque black. With f = 0.45 red goes from 0.8 to
        // 0.44, blue from 0.4 to 0.22 and alpha from 0.5 to 0.725.
        EXPECT_NEAR(got.r, 0.8f * (1 - c.f), 1e-5f);
        EXPECT_NEAR(got.b, 0.4f * (1 - c.f), 1e-5f);
        EXPECT_NEAR(got.a, 0.5f + 0.5f * c.f, 1e-5f);
        EXPECT_FLOAT_EQ(track->burnPosition, tile.obj->transform().position().z);
        // The decoy beside the tile is already one frame into its fly-away.
        const engine::Vec3 start = decoy.obj->transform().position() - c.decoyMove / 18.0f;
        // The flight takes 0.3 s, or 18 frames, so 19 are enough to end it. The decoy is then off
        // but still stands where it stopped, and the distance can be measured; the tolerance of
        // 0.8 is a little more than the longest step, 12 / 18 = 0.67.
        Frames(19);
        EXPECT_FALSE(decoy.obj->activeSelf());
        const engine::Vec3 moved = decoy.obj->transform().position() - start;
        EXPECT_NEAR(moved.y, c.decoyMove.y, 0.8f);
        EXPECT_NEAR(moved.z, c.decoyMove.z, 0.8f);
        EXPECT_TRUE(elsewhere.obj->activeSelf()) << "a decoy beside another tile stays";
    }
}

TEST_F(Pieces, AMovingTileSweepsAcrossTheTrackFromARandomPhaseAndALandedTileDips) {
    controller->game = GameStatus::LIVE;
    PlatformJoker* a = track->blockList[3].pj;
    PlatformJoker* b = track->blockList[4].pj;
    a->Moving(true, true, false);
    b->Moving(true, true, false);
    EXPECT_NE(a->t, b->t) << "neighbouring moving tiles are not in step";
    EXPECT_FLOAT_EQ(a->movingTime, 0.6f);
    // The bounds start on the wrong sides, so the first position replaces both. As the phase is
    // random, no single frame has a known position; the extremes over 120 frames, or 2 s, are
    // compared instead.
    float lo = 100, hi = -100;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const float x = a->transform().position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_NEAR(lo, -4.5f, 0.1f);
    EXPECT_NEAR(hi, 4.5f, 0.1f);

    PlatformJoker* landed = track->blockList[1].pj;
    landed->SinkEffect();
    float deepest = 0;
    // 12 frames are 0.2 s, in which the tile goes down and comes all the way back. The lowest
    // point is collected frame by frame because the end position alone would not show the dip.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        deepest = std::min(deepest, landed->transform().position().y);
    }
    EXPECT_NEAR(deepest, -0.65f, 0.05f);
    EXPECT_NEAR(landed->transform().position().y, 0, 1e-3f);
}

TEST_F(Pieces, TheShadowRingGrowsOverATenthOfASecondAndStays) {
    HitShadowAnim* ring = track->blockList[1].hitShadow;
    ring->ActiveAnim();
    EXPECT_TRUE(ring->gameObject()->activeSelf());
    EXPECT_EQ(ring->transform().localScale(), ring->start);
    // Three frames are 0.05 s, half of the growth, so the ring must be strictly between its two
    // sizes. Five more make 0.133 s, past the end, where it has to keep the final size.
    Frames(3);
    EXPECT_GT(ring->transform().localScale().x, 0.3f);
    EXPECT_LT(ring->transform().localScale().x, 0.57f);
    Frames(5);
    EXPECT_EQ(ring->transform().localScale(), ring->end);
}

TEST_F(Pieces, ADecoyTouchedOutsideARunStaysWhole) {
    TearDown();
    GameplayTest::SetUp();
    SceneOptions o;
    o.newChallenge = true;
    BuildScene(o);
    Block& decoy = track->cloneList[0];
    decoy.obj->SetActive(true);
    // The same contact is given twice to the same decoy, and only the state of the game changes in
    // between.
    ball->OnTriggerEnter(decoy.sq->GetComponent<engine::BoxCollider>());
    EXPECT_TRUE(decoy.obj->activeSelf());
    controller->game = GameStatus::LIVE;
    ball->OnTriggerEnter(decoy.sq->GetComponent<engine::BoxCollider>());
    EXPECT_FALSE(decoy.obj->activeSelf());
}

}  // namespace
