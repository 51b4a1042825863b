#pragma once
// The rewards' screens on a test screen: the progress store with the twelve balls and every
// achievement, the settings, the shell's and the rewards' popup templates, the advert manager on a
// simulated network (videos finish when the test says so), and the wall clock at the test's `now`.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/fx/Tween.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/CoreData.h"
#include "game/ui/rewards/RewardPrefabs.h"
#include "game/ui/shell/PopupCatalog.h"
#include "tests/game/ads/AdsFixture.h"

class RewardsTest : public AdsTest {
  protected:
    engine::Transform* screen = nullptr;

    void SetUp() override {
        AdsTest::SetUp();
        engine::Log::SetStderr(false);
        engine::FrameLoop::AddHook(engine::FramePhase::Input, "input", [] { engine::Input::BeginFrame(); });
        core->ballGradient = CoreData::DefaultBallGradients();
        auto* root = engine::GameObject::Create("Home");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        screen = &root->transform();
        engine::Ref<engine::GameObject> home(root);
        Util::popupParent = [home] { return home ? &home->transform() : nullptr; };
        RegisterPopupPrefabs();
        RegisterRewardPrefabs();
    }
    void TearDown() override {
        engine::Tween::Clear();
        AdsTest::TearDown();
        engine::Log::SetStderr(true);
    }

    int Diamonds() const { return core->GetDiamonds(); }
    static engine::GameObject* Open(const std::string& name) { return engine::GameObject::Find(name + "(Clone)"); }
    template <typename T>
    static T* Component(const std::string& popup) {
        engine::GameObject* object = Open(popup);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The popup opened and through its opening sequence.
    template <typename T>
    static T* Show(const std::string& name) {
        Util::ShowPopUp(name);
        Frame(30);
        return Component<T>(name);
    }
    static std::string TextOf(engine::Transform* at, const std::string& path) {
        engine::Transform* found = at ? at->Find(path) : nullptr;
        auto* label = found ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
        return label ? label->text : "<none>";
    }
    static bool Shown(engine::Transform* at, const std::string& path) {
        engine::Transform* found = at ? at->Find(path) : nullptr;
        return found && found->gameObject()->activeInHierarchy();
    }
    static void Press(engine::Transform* at, const std::string& path) {
        engine::Transform* found = at ? at->Find(path) : nullptr;
        ASSERT_NE(found, nullptr) << path;
        found->gameObject()->GetComponent<engine::Button>()->Press();
    }
};
