/*
 * Checks animator states, their transitions and the older clip player by stepping frames and
 * reading back the alpha or scale that the clips produce. The fixture builds one object with an
 * Image and an Animator that has two one-second states: a looping Idle and a FadeInOut that plays
 * once. Sixty frames make one second, so expected values follow from the frame count.
 */
#include "engine/fx/Animator.h"

#include "engine/fx/Animation.h"
#include "engine/ui/Image.h"
#include "tests/engine/fx/FxFixture.h"

namespace engine::testing {
namespace {

class FxAnimator : public FxFixture {
  protected:
    void SetUp() override {
        FxFixture::SetUp();
        mark = GameObject::Create("Perfect");
        image = mark->AddComponent<Image>();
        anim = mark->AddComponent<Animator>();
        // The animator begins in the state added first, so the order of these two calls matters.
        anim->AddState("Idle", {"Idle", AnimationClip::Fade(0, 0), 1, true});
        anim->AddState("FadeInOut", {"FadeInOut", AnimationClip::Fade(1, 0), 1, false});
    }
    GameObject* mark = nullptr;
    Image* image = nullptr;
    Animator* anim = nullptr;
};

TEST_F(FxAnimator, PlayFromZeroRestartsAStateFromItsBeginning) {
    anim->Play("FadeInOut", -1, 0);
    // Half of the one-second fade from 1 to 0, hence alpha 0.5.
    Frames(30);
    EXPECT_EQ(anim->GetCurrentStateName(), "FadeInOut");
    EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(image->renderedAlpha, 0.5f, 1e-3f);

    anim->Play("FadeInOut");  // without a time: goes on where it is
    EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.5f, 1e-3f);

    anim->Play("FadeInOut", -1, 0);
    EXPECT_EQ(anim->GetCurrentNormalizedTime(), 0);
    EXPECT_EQ(image->renderedAlpha, 1) << "the first frame shows at once";
    // One and a half times the length of the state, which does not loop and therefore stays at
    // alpha 0.
    Frames(90);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().normalizedTime >= 1);
    EXPECT_EQ(image->renderedAlpha, 0) << "holds its last frame";
}

TEST_F(FxAnimator, StartsInTheFirstStateAndFollowsTriggersAndBools) {
    anim->AddTransition("Idle", "FadeInOut", {{"Flash", Animator::Condition::Mode::If}});
    anim->AddTransition("FadeInOut", "Idle", {{"Run", Animator::Condition::Mode::IfNot}}, 1);
    // Set before the flash, so that the way back, which needs Run to be false, stays shut.
    anim->SetBool("Run", true);
    Frames(2);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    anim->SetTrigger("Flash");
    Frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), "FadeInOut");
    EXPECT_FALSE(anim->GetBool("Flash")) << "the trigger is used up";
    // Twice the length of the state: running out does not by itself lead back to Idle.
    Frames(120);
    EXPECT_EQ(anim->GetCurrentStateName(), "FadeInOut") << "Run still set";
    anim->SetBool("Run", false);
    Frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
}

TEST_F(FxAnimator, LegacyAnimationPlaysNamedClipsToTheirEnd) {
    GameObject* label = GameObject::Create("Label");
    auto* animation = label->AddComponent<Animation>();
    // Turned off before the first frame, so that nothing plays until Play() is called.
    animation->playAutomatically = false;
    animation->AddClip({"Pop", AnimationClip::ScaleTo(Vec3(1), Vec3(2)), 0.5f, false});
    animation->AddClip({"Spin", AnimationClip::Spin({0, 0, 360}), 1, true});
    Frames(1);
    EXPECT_FALSE(animation->isPlaying());
    // Without a name, Play() takes Pop, the clip added first.
    EXPECT_TRUE(animation->Play());
    // Pop lasts 0.5 s, or 30 frames. Fifteen frames are halfway from scale 1 to 2, and twenty more
    // run past its end, where the final scale stays.
    Frames(15);
    EXPECT_TRUE(animation->IsPlaying("Pop"));
    EXPECT_NEAR(label->transform().localScale().x, 1.5f, 1e-3f);
    Frames(20);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 2);
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_TRUE(animation->Play("Spin"));
    Frames(90);
    EXPECT_TRUE(animation->isPlaying()) << "looping";
}

}  // namespace
}  // namespace engine::testing
