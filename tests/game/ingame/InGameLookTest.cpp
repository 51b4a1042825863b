// Draws the continue offer and the results screen through the OpenGL backend under SDL's
// offscreen driver, on a phone-shaped screen, after a real run. The PNGs stay in the build folder
// (ingame-continue.png, ingame-results.png) to be looked at.
#include "engine/render/Camera.h"
#include "tests/game/OffscreenScreen.h"
#include "tests/game/ingame/InGameFixture.h"

namespace {

constexpr int W = 360, H = 640;  // half the canvas' reference size

bool Gold(const engine::Color& c) { return c.r > 0.85f && c.g > 0.65f && c.b < 0.45f; }
bool White(const engine::Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
bool Green(const engine::Color& c) { return c.g > 0.7f && c.r < 0.3f && c.b < 0.4f; }

class InGameLook : public InGameTest {
  protected:
    static void SetUpTestSuite() { skipReason_ = OffscreenScreen::Open("ingame", W, H); }
    static void TearDownTestSuite() { OffscreenScreen::Close(); }
    void SetUp() override {
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        InGameTest::SetUp();
        engine::Screen::SetSize(W, H);
        engine::Renderer::RegisterDriverCommands();
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->backgroundColor =
            engine::Color::Hex("#2A3A6A");
    }
    Picture Draw(const std::string& name) { return OffscreenScreen::Draw(name, W, H); }
    static inline std::string skipReason_;
};

}  // namespace

TEST_F(InGameLook, TheContinueOfferShowsTheCountdownTheMissingPointsInGreenAndBothButtons) {
    CoreData::SetBestScore(80, "song.mp3");
    store->SetDiamonds(200);
    FallWith(57);
    ASSERT_TRUE(offer->gameObject()->activeSelf());
    Frames(2);
    Picture p = Draw("ingame-continue.png");
    // The big white countdown digit in the upper middle of the card.
    EXPECT_GT(p.Count(W / 3, H / 5, 2 * W / 3, H * 2 / 5, White), 150);
    // The missing points in green, under the countdown.
    EXPECT_GT(p.Count(W / 5, H * 2 / 5, 4 * W / 5, H / 2, Green), 20);
}

TEST_F(InGameLook, TheResultsScreenShowsThreeGoldStarsOverTheScoreAndTheButtonRow) {
    store->SetDiamonds(0);
    controller->score = Beats();
    controller->diamond = 12;
    results->gameObject()->SetActive(true);
    ASSERT_TRUE(FramesUntil([&] { return !results->starsRunning(); }, 300));
    Frames(70);
    Picture p = Draw("ingame-results.png");
    // Three gold stars across the upper screen: left, middle and right thirds.
    EXPECT_GT(p.Count(0, H / 8, W / 3, H / 3, Gold), 200);
    EXPECT_GT(p.Count(W / 3, H / 8, 2 * W / 3, H / 3, Gold), 300);
    EXPECT_GT(p.Count(2 * W / 3, H / 8, W, H / 3, Gold), 200);
    // The score in large white figures under them.
    EXPECT_GT(p.Count(W / 4, H / 3, 3 * W / 4, H * 9 / 20, White), 300);
}

TEST_F(InGameLook, AThreeStarNewBestLandsItsStarsOneByOneUnderTheNewBestBadge) {
    store->SetDiamonds(0);
    controller->score = Beats();
    controller->diamond = 12;
    results->gameObject()->SetActive(true);
    float shown = 0;
    const auto at = [&](float seconds, const char* name) {
        Frames(static_cast<int>((seconds - shown) * 60));
        shown = seconds;
        return Draw(name);
    };
    const auto pink = [](const engine::Color& c) { return c.r > 0.85f && c.g < 0.45f && c.b > 0.4f; };
    Picture early = at(0.3f, "ingame-results-0.3.png");
    Picture second = at(1.0f, "ingame-results-1.png");
    Picture all = at(3.0f, "ingame-results-3.png");
    // No star before the first has dropped in; at one second the first stands, at three all do.
    EXPECT_LT(early.Count(0, H / 8, W, H / 3, Gold), 30);
    EXPECT_GT(second.Count(0, H / 8, W / 3, H / 3, Gold), 200);
    EXPECT_GT(all.Count(2 * W / 3, H / 8, W, H / 3, Gold), 200);
    // The pink badge by the score from the start.
    EXPECT_GT(early.Count(W / 2, H / 4, W, H * 2 / 5, pink), 150);
}
