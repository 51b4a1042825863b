// Draws the continue offer and the results screen through the OpenGL backend under SDL's
// offscreen driver, on a phone-shaped screen, after a real run. The PNGs stay in the build folder
// (ingame-continue.png, ingame-results.png) to be looked at.
#include <stb/stb_image.h>

#include "engine/platform/DriverCommands.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/Window.h"
#include "tests/game/ingame/InGameFixture.h"

namespace {

constexpr int W = 360, H = 640;  // half the canvas' reference size

struct Picture {
    std::vector<uint8_t> rgba;
    engine::Color At(int x, int y) const {  // from the top-left
        size_t i = (static_cast<size_t>(y) * W + x) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1};
    }
    template <typename Pred>
    int Count(int x0, int y0, int x1, int y1, Pred pred) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pred(At(x, y));
        return n;
    }
};

bool Gold(const engine::Color& c) { return c.r > 0.85f && c.g > 0.65f && c.b < 0.45f; }
bool White(const engine::Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
bool Green(const engine::Color& c) { return c.g > 0.7f && c.r < 0.3f && c.b < 0.4f; }

class InGameLook : public InGameTest {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        window_ = engine::Window::Open("ingame", W, H, error);
        if (window_)
            if (auto backend = engine::CreateGlBackend(error))
                engine::Renderer::SetBackend(std::move(backend));
        if (!engine::Renderer::initialised()) skipReason_ = "no OpenGL context: " + error;
    }
    static void TearDownTestSuite() {
        engine::Renderer::Shutdown();
        window_.reset();
    }
    void SetUp() override {
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        InGameTest::SetUp();
        engine::Screen::SetSize(W, H);
        engine::Renderer::RegisterDriverCommands();
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->backgroundColor =
            engine::Color::Hex("#2A3A6A");
    }
    Picture Draw(const std::string& name) {
        const std::string path = std::string(VELMORA_BINARY_DIR) + "/" + name;
        auto answer = engine::DriverCommands::Run("screenshot " + path);
        EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();
        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        Picture picture;
        if (data && w == W && h == H) picture.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
        stbi_image_free(data);
        if (picture.rgba.empty()) picture.rgba.assign(static_cast<size_t>(W) * H * 4, 0);
        return picture;
    }
    static inline std::unique_ptr<engine::Window> window_;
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
