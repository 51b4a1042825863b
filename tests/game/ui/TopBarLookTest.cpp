// Draws the score bar through the OpenGL backend under SDL's offscreen driver, mid-run and on the
// home screen, and checks where its parts land on a phone-shaped screen. The PNGs stay in the build
// folder (topbar-game.png, topbar-home.png) to be looked at.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/CoreData.h"
#include "game/ui/ingame/TopBar.h"
#include "game/ui/ingame/TopBarLayout.h"
#include "tests/game/GameFixture.h"
#include "tests/game/OffscreenScreen.h"

namespace {

constexpr int W = 360, H = 640;  // half the canvas' reference size
const engine::Color kSky = engine::Color::Hex("#1E2A4A");

bool White(const engine::Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
bool Sky(const engine::Color& c) {
    return std::abs(c.r - kSky.r) < 0.03f && std::abs(c.g - kSky.g) < 0.03f && std::abs(c.b - kSky.b) < 0.03f;
}
bool Gold(const engine::Color& c) { return c.r > 0.85f && c.g > 0.65f && c.b < 0.55f; }
bool Gem(const engine::Color& c) { return c.g > 0.75f && c.b > 0.75f && c.r < 0.6f; }

class TopBarLook : public GameTest {
  protected:
    static void SetUpTestSuite() { skipReason_ = OffscreenScreen::Open("topbar", W, H); }
    static void TearDownTestSuite() { OffscreenScreen::Close(); }
    void SetUp() override {
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        GameTest::SetUp();
        engine::Screen::SetSize(W, H);
        engine::Renderer::RegisterDriverCommands();
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->backgroundColor = kSky;
        store = engine::GameObject::Create("CoreData")->AddComponent<CoreData>();
        store->SetDiamonds(1280);
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas_ = &canvas->transform();
    }

    Picture Draw(const std::string& name) { return OffscreenScreen::Draw(name, W, H); }

    CoreData* store = nullptr;
    engine::Transform* canvas_ = nullptr;
    static inline std::string skipReason_;
};

TEST_F(TopBarLook, MidRunTheScoreSitsCentredAtTheTopWithTheStreakUnderItAndThePlayAreaStaysClear) {
    TopBar* bar = BuildTopBar(canvas_);
    Frame();
    bar->GamePrepare();
    for (int s = 1; s <= 27; ++s) bar->UpdateScore(s);
    Run(0.7);  // the bursts are over
    Picture p = Draw("topbar-game.png");

    // The score's white figures: in the middle third of the width, in the top eighth.
    const int centre = p.Count(W / 3, 0, 2 * W / 3, H / 8, White);
    EXPECT_GT(centre, 200);
    EXPECT_EQ(p.Count(0, 0, W / 5, H / 8, White), 0) << "nothing white at the left edge";
    // The gold "PERFECT" under it.
    EXPECT_GT(p.Count(W / 4, H / 8, 3 * W / 4, H / 5, Gold), 40);
    // No balance during a run, and the play area below the bar is untouched.
    EXPECT_EQ(p.Count(W - W / 4, 0, W, H / 10, Gem), 0);
    EXPECT_EQ(p.Count(0, H / 4, W, H, Sky), W * (H - H / 4));
}

TEST_F(TopBarLook, OnTheHomeScreenTheBalanceWithItsGemSitsTopRightBesideTheButtonsTopLeft) {
    TopBar* bar = BuildTopBar(canvas_, TopBarMode::Home);
    Frame();
    EXPECT_EQ(bar->diamiondText->text, "1280");
    bar->UpdateDiamond(10, Income_Type::PLAY);
    Run(0.1);
    Picture p = Draw("topbar-home.png");

    EXPECT_GT(p.Count(W / 2, 0, W, H / 10, Gem), 30) << "the gem, right half of the top";
    EXPECT_GT(p.Count(W / 2, 0, W, H / 10, White), 60) << "the balance's figures";
    EXPECT_GT(p.Count(0, 0, W / 3, H / 10, Gold), 20) << "the trophy";
    EXPECT_EQ(p.Count(W / 4, H / 10, 3 * W / 4, H / 5, White), 0) << "no score on the home screen";
    EXPECT_GT(
        p.Count(W / 2, H / 12, W, H / 7, [](const engine::Color& c) { return c.g > 0.7f && c.r < 0.3f; }), 10)
        << "the green +10 flash under the balance";
}

}  // namespace
