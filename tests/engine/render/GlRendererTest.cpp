// Draws small scenes through the OpenGL backend under SDL's offscreen driver and reads them back from
// the screenshot PNG.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/DriverCommands.h"
#include "engine/render/Camera.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Scenes below place things by these pixels, and Draw() expects the screenshot to have exactly
// this size.
constexpr int W = 200, H = 300;

struct Frame {
    std::vector<uint8_t> rgba;
    // The pixel at x, y counted from the bottom-left, as the engine counts.
    Color At(int x, int y) const {
        // The PNG's first row is the top one, so y is flipped: At(10, 10) reads row 289, byte (289
        // * 200 + 10) * 4 = 231240. There is no range check; x and y must lie inside W and H.
        size_t i = (static_cast<size_t>(H - 1 - y) * W + x) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1};
    }
};

// Runs each test against one window and one backend shared by the whole suite. A test builds its
// objects, calls Draw() for a frame and compares single pixels, leaving the clean-up to
// TearDown().
class GlRenderer : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        window_ = Window::Open("test", W, H, error);
        if (window_) {
            // The backend is created only once a window is open. If either step fails, the
            // renderer stays uninitialised and the error text becomes the reason for skipping.
            if (auto backend = CreateGlBackend(error)) Renderer::SetBackend(std::move(backend));
        }
        if (!Renderer::initialised()) skipReason_ = "no OpenGL context: " + error;
        // Draw() takes its picture through the "screenshot" command, which has to be registered
        // first.
        Renderer::RegisterDriverCommands();
    }
    static void TearDownTestSuite() {
        // Set-up in reverse: the backend goes while the window still exists.
        Renderer::Shutdown();
        window_.reset();
    }
    void SetUp() override {
        // GTEST_SKIP returns from SetUp() and keeps the test body from running, but TearDown()
        // still runs.
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        Screen::SetSize(W, H);
    }
    void TearDown() override {
        World::Clear();
        // Scale and anti-aliasing are renderer-wide settings that outlive a test, so they go back
        // to the values the other tests expect.
        Renderer::SetRenderScale(1);
        Renderer::SetAntiAliasing(true);
    }

    Frame Draw() {
        // One file per process: ctest runs this suite's tests side by side.
        std::string path =
            std::string(VELMORA_BINARY_DIR) + "/gl-renderer-test-" + std::to_string(getpid()) + ".png";
        // The command both renders the frame and writes the file, so drawCallsLastFrame()
        // describes this frame afterwards.
        auto answer = DriverCommands::Run("screenshot " + path);
        EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();
        int w = 0, h = 0, n = 0;
        // The 4 makes stb return RGBA whatever the file holds, which At() relies on for its step
        // of four bytes.
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        std::remove(path.c_str());
        EXPECT_EQ(w, W);
        EXPECT_EQ(h, H);
        Frame frame;
        if (data) frame.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
        stbi_image_free(data);
        // The checks above do not stop the test, so a failed load leaves a black frame. At() then
        // still has pixels to read and the test fails on colours instead of crashing.
        if (frame.rgba.empty()) frame.rgba.assign(static_cast<size_t>(W) * H * 4, 0);
        return frame;
    }

    static void ExpectColor(const Color& got, const Color& want, const std::string& where) {
        // The tolerance is about 15 of 255 levels, enough for rounding and blending but far too
        // little to confuse the colours used here.
        EXPECT_NEAR(got.r, want.r, 0.06f) << where;
        EXPECT_NEAR(got.g, want.g, 0.06f) << where;
        EXPECT_NEAR(got.b, want.b, 0.06f) << where;
    }

    static GameObject* Canvas() {
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        // The qualified name is needed because the fixture's own Canvas() function hides the
        // class, in the tests as well.
        root->AddComponent<engine::Canvas>();
        return root;
    }

    // A rect anchored at the canvas' bottom-left, in canvas units.
    static GameObject* UiObject(const std::string& name, Transform* parent, Vec2 position, Vec2 size) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        // With both anchors on one point sizeDelta is the whole size, and with the pivot at 0, 0
        // the position is that of the bottom-left corner. Under another UiObject it counts from
        // that parent's corner.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->pivot = {0, 0};
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(position);
        return go;
    }

    // Static because gtest constructs a new fixture object for every test, while the window has to
    // last for the suite.
    static inline std::unique_ptr<Window> window_;
    static inline std::string skipReason_;
};

}  // namespace

TEST_F(GlRenderer, ABoxInFrontOfTheCameraCoversTheCentreAndTheClearColourTheRest) {
    GameObject* eye = GameObject::Create("Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = Color(0, 0, 1);
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition({0, 0, 5});
    box->transform().SetEulerAngles({0, 30, 0});  // turned: the faces seen must be the outer ones
    auto* mesh = box->AddComponent<MeshRenderer>(PrimitiveType::Box);
    // Unlit, so the pixel read back is the plain colour and does not depend on any light.
    mesh->lit = false;
    mesh->color = Color(1, 0, 0);
    GameObject* behind = GameObject::Create("Behind");
    behind->transform().SetPosition({0, 0, -5});
    behind->AddComponent<MeshRenderer>(PrimitiveType::Sphere)->color = Color(0, 1, 0);

    Frame frame = Draw();
    ExpectColor(frame.At(W / 2, H / 2), Color(1, 0, 0), "centre");
    ExpectColor(frame.At(2, 2), Color(0, 0, 1), "corner");
    EXPECT_EQ(Renderer::drawCallsLastFrame(), 2);  // the sphere behind the camera is clipped by the GPU

    // A half-transparent unlit white quad in front blends over the red box.
    GameObject* glass = GameObject::Create("Glass");
    glass->transform().SetPosition({0, 0, 3});
    auto* quad = glass->AddComponent<MeshRenderer>(PrimitiveType::Quad);
    quad->lit = false;
    quad->color = Color(1, 1, 1, 0.5f);
    // Half white over red: 0.5 * 1 + 0.5 * 0 = 0.5 in green and blue, while red stays at 1.
    ExpectColor(Draw().At(W / 2, H / 2), Color(1, 0.5f, 0.5f), "blended centre");
}

TEST_F(GlRenderer, UiImagesLandWherePixelsAreCountedFromTheBottomLeftAndMasksClipThem) {
    GameObject* canvas = Canvas();
    // Dividing by this turns pixels into canvas units, so every rectangle below lands on known
    // pixels.
    const float unit = canvas->GetComponent<engine::Canvas>()->scaleFactor();  // pixels per canvas unit
    auto* corner =
        UiObject("Corner", &canvas->transform(), {0, 0}, {40 / unit, 40 / unit})->AddComponent<Image>();
    corner->color = Color(0, 1, 0);
    GameObject* maskObject =
        UiObject("Mask", &canvas->transform(), {100 / unit, 100 / unit}, {50 / unit, 50 / unit});
    maskObject->AddComponent<RectMask>();
    // Twice the mask's size: the image would reach from 100 to 200 on both axes, but the mask ends
    // at 150. Hence (120, 120) shows it and (170, 170) does not.
    auto* clipped = UiObject("Clipped", &maskObject->transform(), {0, 0}, {100 / unit, 100 / unit})
                        ->AddComponent<Image>();
    clipped->color = Color(1, 1, 0);
    auto* half = UiObject("Half", &canvas->transform(), {0, 250 / unit}, {200 / unit, 40 / unit})
                     ->AddComponent<Image>();
    half->color = Color(1, 1, 1);
    half->renderedAlpha = 0.5f;

    Frame frame = Draw();
    ExpectColor(frame.At(10, 10), Color(0, 1, 0), "bottom-left image");
    // The half-transparent strip covers rows 250 to 289, so row 290 is the first one above it. An
    // image placed from the top instead would turn this pixel green.
    ExpectColor(frame.At(10, H - 10), Color(0, 0, 0), "top-left is empty");
    ExpectColor(frame.At(120, 120), Color(1, 1, 0), "inside the mask");
    ExpectColor(frame.At(170, 170), Color(0, 0, 0), "outside the mask");
    ExpectColor(frame.At(100, 270), Color(0.5f, 0.5f, 0.5f), "rendered alpha");
}

TEST_F(GlRenderer, ThirtyRowsOfImagesAndTextsShareAFewDrawCalls) {
    GameObject* canvas = Canvas();
    auto sprite = GeneratedTextures::RoundedRectSprite(8);
    for (int i = 0; i < 30; ++i) {
        GameObject* row = UiObject("Row", &canvas->transform(), {0, i * 40.0f}, {600, 36});
        auto* image = row->AddComponent<Image>();
        image->sprite = sprite;
        image->type = Image::Type::Sliced;
        GameObject* label = UiObject("Label", &row->transform(), {0, 0}, {600, 36});
        auto* text = label->AddComponent<Text>();
        text->text = "Row <color='#00E031'>" + std::to_string(i) + "</color>";
        text->color = Color::Black();
    }
    Draw();
    // The 60 elements alternate between image and text, yet share one sprite texture and no mask,
    // so their quads can stay in the same run.
    EXPECT_LE(Renderer::drawCallsLastFrame(), 2);
}

// A red box turned on blue: anti-aliasing mixes the two colours along its slanted edges, where
// without it every pixel is one or the other. At half render scale the box still fills the same
// part of the screen and a UI image, drawn at full resolution, stays sharp to the pixel.
TEST_F(GlRenderer, AntiAliasingSoftensSceneEdgesAndAHalfScaleSceneKeepsTheUiSharp) {
    GameObject* eye = GameObject::Create("Camera");
    eye->AddComponent<Camera>()->backgroundColor = Color(0, 0, 1);
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition({0, 0, 5});
    // Turned about the view axis, so the front face's edges run slantwise across the pixel grid.
    box->transform().SetEulerAngles({0, 0, 30});
    auto* mesh = box->AddComponent<MeshRenderer>(PrimitiveType::Box);
    mesh->lit = false;
    mesh->color = Color(1, 0, 0);
    auto mixedPixels = [](const Frame& frame) {
        int mixed = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Color c = frame.At(x, y);
                // A pixel counts as mixed only if both red and blue are well away from 0 and 1;
                // pure box and pure background fail on both.
                mixed += c.r > 0.15f && c.r < 0.85f && c.b > 0.15f && c.b < 0.85f;
            }
        return mixed;
    };

    Renderer::SetAntiAliasing(false);
    EXPECT_EQ(mixedPixels(Draw()), 0);
    Renderer::SetAntiAliasing(true);
    EXPECT_GT(mixedPixels(Draw()), 20);

    Renderer::SetRenderScale(0.5f);
    GameObject* canvas = Canvas();
    const float unit = canvas->GetComponent<engine::Canvas>()->scaleFactor();
    // The odd width matters: 41 pixels would end in the middle of a half-scale pixel, so a strip
    // drawn with the scene could not stop exactly between columns 40 and 41.
    UiObject("Strip", &canvas->transform(), {0, 0}, {41 / unit, 20 / unit})->AddComponent<Image>()->color =
        Color(0, 1, 0);
    Frame half = Draw();
    ExpectColor(half.At(W / 2, H / 2), Color(1, 0, 0), "centre");
    ExpectColor(half.At(W - 2, H - 2), Color(0, 0, 1), "corner");
    ExpectColor(half.At(40, 10), Color(0, 1, 0), "the image's last column");
    ExpectColor(half.At(41, 10), Color(0, 0, 1), "the scene beside it");
}
