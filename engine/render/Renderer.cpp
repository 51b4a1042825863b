/*
 * Passes frames and screenshots to a single replaceable backend and keeps the quality settings and
 * counters around it. Without a backend, as in a headless run, Render does nothing and
 * SaveScreenshot reports an error. SetBackend therefore has to come before the first frame that
 * should be drawn.
 */
#include "engine/render/Renderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/DriverCommands.h"

namespace engine {
namespace {

std::unique_ptr<RenderBackend>& Backend() {
    static std::unique_ptr<RenderBackend> backend;
    return backend;
}

int drawCalls = 0;
int frames = 0;
float sceneScale = 1;
bool multisampled = true;

}  // namespace

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) { Backend() = std::move(backend); }
bool Renderer::initialised() { return Backend() != nullptr; }
// Destroys the backend; the counters and quality settings keep their values.
void Renderer::Shutdown() { Backend().reset(); }

void Renderer::Render() {
    if (!Backend()) return;
    Backend()->DrawFrame(Screen::width(), Screen::height());
    drawCalls = Backend()->drawCalls();
    ++frames;
}

void Renderer::SetRenderScale(float scale) {
    // clamp would let NaN through, as comparisons with NaN are false. Either infinity also ends up
    // at full scale.
    sceneScale = std::isfinite(scale) ? std::clamp(scale, kMinRenderScale, 1.0f) : 1.0f;
}
float Renderer::renderScale() { return sceneScale; }
void Renderer::SetAntiAliasing(bool on) { multisampled = on; }
bool Renderer::antiAliasing() { return multisampled; }
bool Renderer::softwareRasteriser() { return Backend() && Backend()->softwareRasteriser(); }

int Renderer::drawCallsLastFrame() { return drawCalls; }
int Renderer::framesRendered() { return frames; }

bool Renderer::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                        std::string& error) {
    // The cast widens the product before it can overflow int. 1920 x 1080 needs 8,294,400 bytes.
    if (rgba.size() < static_cast<size_t>(width) * height * 4) {
        error = "no pixels to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) {
    if (!Backend()) {
        error =
            "no screen to capture: the renderer is not running (headless run); use a window or "
            "SDL_VIDEODRIVER=offscreen";
        return false;
    }
    int w = Screen::width(), h = Screen::height();
    // Draws afresh, so the pixels come from a frame of the same size as the read below. frames
    // isn't advanced, but the draw call count is replaced.
    Backend()->DrawFrame(w, h);
    drawCalls = Backend()->drawCalls();
    std::vector<uint8_t> pixels;
    if (!Backend()->ReadPixels(w, h, pixels)) {
        error = "reading the frame's pixels failed";
        return false;
    }
    if (!WritePng(path, w, h, pixels, error)) return false;
    Log::Info("Renderer: screenshot " + path + " (" + std::to_string(w) + " x " + std::to_string(h) + ")");
    return true;
}

void Renderer::RegisterDriverCommands() {
    DriverCommands::Register("screenshot", [](const DriverCommands::Args& args) {
        const std::string& path = DriverCommands::Arg(args, 0, "FILE");
        std::string error;
        // SaveScreenshot reports failure by its return value; the handler turns that into an
        // exception with the same text.
        if (!SaveScreenshot(path, error)) throw DriverError(error);
        return nlohmann::json{{"file", path}, {"width", Screen::width()}, {"height", Screen::height()}};
    });
}

}  // namespace engine
