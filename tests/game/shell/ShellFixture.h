#pragma once
// A screen to open popups on (standing in for the home screen, which makes itself the popups'
// parent), the shell's templates registered, the back key read through the
// settings component, and the input applied at the start of every frame.
#include "engine/core/GameObject.h"
#include "engine/fx/Tween.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Configuration.h"
#include "game/data/ISceneFader.h"
#include "game/data/Util.h"
#include "game/ui/shell/PopupCatalog.h"
#include "tests/game/GameFixture.h"

// Records the scene changes asked of the fader.
class FakeFader : public ISceneFader {
  public:
    std::vector<std::string> scenes;
    bool animating = false;
    void FadeTo(const std::string& sceneName, const std::string& /*songID*/) override {
        scenes.push_back(sceneName);
    }
    bool IsAnimating() const override { return animating; }
};

class ShellTest : public GameTest {
  protected:
    engine::Transform* screen = nullptr;
    FakeFader fader;

    void SetUp() override {
        GameTest::SetUp();
        engine::Log::SetStderr(false);
        engine::FrameLoop::AddHook(engine::FramePhase::Input, "input", [] { engine::Input::BeginFrame(); });
        engine::GameObject::Create("Configuration")->AddComponent<Configuration>();
        auto* root = engine::GameObject::Create("Home");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        screen = &root->transform();
        engine::Ref<engine::GameObject> home(root);
        Util::popupParent = [home] { return home ? &home->transform() : nullptr; };
        fader = FakeFader();
        ISceneFader::SetCurrent(&fader);
        RegisterPopupPrefabs();
    }
    void TearDown() override {
        Util::popupParent = nullptr;
        ISceneFader::SetCurrent(nullptr);
        engine::Tween::Clear();
        GameTest::TearDown();
        engine::Log::SetStderr(true);
    }

    static engine::GameObject* Open(const std::string& name) {
        return engine::GameObject::Find(name + "(Clone)");
    }
    static void Back() {
        engine::Input::QueueBackKey();
        Frame();
    }
};
