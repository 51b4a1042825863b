// Backgrounds and tile colours: the reset at run preparation, the cross-fade every few tiles, and the
// side decorations.
#include "engine/render/BackgroundImage.h"
#include "game/gameplay/indexColor.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace {

const engine::Color kColors[3] = {{0.9f, 0.3f, 0.4f, 1}, {0.2f, 0.6f, 0.9f, 1}, {0.95f, 0.8f, 0.3f, 1}};

// Adds three backgrounds, their tile colours and a colour index per tile to the fixture's scene.
// BuildScene has already prepared a run without them, so ResetBlock has to come last to prepare it
// again with everything in place.
class Backgrounds : public GameplayTest {
  protected:
    void SetUp() override {
        GameplayTest::SetUp();
        SceneOptions o;
        o.newChallenge = true;
        BuildScene(o);
        for (int i = 0; i < 3; ++i) {
            auto* bg = engine::GameObject::Create("Bg" + std::to_string(i));
            track->bgsIm.push_back(bg->AddComponent<engine::BackgroundImage>());
        }
        track->colors.assign(std::begin(kColors), std::end(kColors));
        for (Block& bl : track->blockList) bl.obj->AddComponent<indexColor>();
        track->ResetBlock();
    }
    bool Shown(int i) const { return track->bgsIm[i]->gameObject()->activeSelf(); }
    // Compares red, green and blue only; alpha is left out.
    static void ExpectColor(const engine::Color& got, const engine::Color& want) {
        EXPECT_NEAR(got.r, want.r, 1e-4f);
        EXPECT_NEAR(got.g, want.g, 1e-4f);
        EXPECT_NEAR(got.b, want.b, 1e-4f);
    }
    int IndexOf(const Block& bl) const { return bl.obj->GetComponent<indexColor>()->index; }
};

TEST_F(Backgrounds, ARunStartsOnTheFirstBackgroundWithItsTileColourAndDarkerDecoys) {
    EXPECT_EQ(track->currentBg, 0);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
    for (const Block& bl : track->blockList) {
        ExpectColor(bl.GetColor(), kColors[0]);
        EXPECT_EQ(IndexOf(bl), 0);
    }
    // Decoys take the tile colour with each channel scaled by 0.7, so red 0.9 becomes 0.63.
    ExpectColor(track->cloneList[0].GetColor(), {0.9f * 0.7f, 0.3f * 0.7f, 0.4f * 0.7f});
}

TEST_F(Backgrounds, ASwitchRecoloursTheTilesAheadInASecondAndCrossFadesInFour) {
    track->burnPosition = 9;  // tiles 0 and 1 were landed on
    track->SwitchBackGround();
    EXPECT_TRUE(track->onTransition);
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(track->currentBg, 1);
    // 61 frames are just over a second: the recolouring is done, while the four-second fade is at
    // 61/240, about 0.25.
    Frames(61);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Block& bl = track->blockList[i];
        ExpectColor(bl.GetColor(), i <= 1 ? kColors[0] : kColors[1]);
        EXPECT_EQ(IndexOf(bl), i <= 1 ? 0 : 1);
    }
    EXPECT_NEAR(track->bgsIm[1]->GetAlpha(), 0.25f, 0.02f);
    EXPECT_TRUE(Shown(0)) << "the old background is still fading";
    // With these 182 frames the total is 243, just past the 240 that the fade takes.
    Frames(60 * 3 + 2);
    EXPECT_FALSE(Shown(0));
    EXPECT_FLOAT_EQ(track->bgsIm[1]->GetAlpha(), 1);
    EXPECT_FALSE(track->onTransition);

    // From the last background the next switch wraps to the first.
    track->SwitchBackGround();
    // 242 frames outlast a whole fade, so the transition is over before the next switch is asked
    // for. The index goes from 1 to 2, then to 0.
    Frames(60 * 4 + 2);
    track->SwitchBackGround();
    Frames(60 * 4 + 2);
    EXPECT_EQ(track->currentBg, 0);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(2));
}

TEST_F(Backgrounds, TheTrackSwitchesEveryIntervalOfTilesAfterTheFirstLayout) {
    // Less the 5 tiles of the first layout these counts give 0, 19 and 21. Zero is a multiple of
    // the interval of 20 too, but must not trigger a switch.
    for (int count : {5, 24, 26}) {
        track->spawnCount = count;
        track->onGame();
        EXPECT_FALSE(track->onTransition) << count;
    }
    track->spawnCount = 25;  // 20 tiles after the 5 of the first layout
    track->onGame();
    EXPECT_TRUE(track->onTransition);
}

TEST_F(Backgrounds, WithNoBackgroundShownASwitchStartsNothingAndBlocksLaterOnes) {
    // Without an active background there is nothing to fade from. The transition flag still goes
    // up, and since no fade runs to lower it, it stays up through 300 frames, longer than the 240
    // of a normal fade.
    for (engine::BackgroundImage* bg : track->bgsIm) bg->gameObject()->SetActive(false);
    track->SwitchBackGround();
    EXPECT_TRUE(track->onTransition);
    Frames(300);
    EXPECT_TRUE(track->onTransition);
    EXPECT_EQ(track->currentBg, 0);
}

TEST_F(Backgrounds, SideDecorationsFollowTheCrossedColourFromTheirStreak) {
    for (int i = 0; i < 3; ++i) {
        track->effectSide.push_back(engine::GameObject::Create("Side" + std::to_string(i)));
        track->effectSide.back()->SetActive(i == 0);
    }
    track->minEffectSide = 4;
    // This index picks the decoration to show. A streak of 3 is under the minimum of 4 and leaves
    // decoration 0 on; a streak of exactly 4 swaps it for decoration 2.
    track->currentColorBlockBg = 2;
    track->ChangeEfectSide(3);
    EXPECT_TRUE(track->effectSide[0]->activeSelf()) << "below the streak nothing changes";
    EXPECT_FALSE(track->effectSide[2]->activeSelf());
    track->ChangeEfectSide(4);
    EXPECT_FALSE(track->effectSide[0]->activeSelf());
    EXPECT_TRUE(track->effectSide[2]->activeSelf());
}

}  // namespace
