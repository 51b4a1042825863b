#pragma once
// A real OpenGL screen under SDL's offscreen driver for look tests: opened once per suite, drawn
// through the renderer's screenshot command, and read back as a picture whose pixels can be counted.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/platform/DriverCommands.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/Window.h"

struct Picture {
    int width = 0;
    std::vector<uint8_t> rgba;
    // The pixel at x, y counted from the top-left, as a picture is read.
    engine::Color At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1};
    }
    // Pixels of a box (top-left x0, y0 to x1, y1) that pass the test.
    template <typename Pred>
    int Count(int x0, int y0, int x1, int y1, Pred pred) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pred(At(x, y));
        return n;
    }
};

class OffscreenScreen {
public:
    // Opens the window and the renderer; returns why it could not ("" when it could).
    static std::string Open(const char* title, int width, int height) {
        std::string error;
        window() = engine::Window::Open(title, width, height, error);
        if (window())
            if (auto backend = engine::CreateGlBackend(error)) engine::Renderer::SetBackend(std::move(backend));
        return engine::Renderer::initialised() ? "" : "no OpenGL context: " + error;
    }

    static void Close() {
        engine::Renderer::Shutdown();
        window().reset();
    }

    // Draws the current frame into VELMORA_BINARY_DIR/name (kept to be looked at) and reads it back;
    // a picture that cannot be read comes back black.
    static Picture Draw(const std::string& name, int width, int height) {
        const std::string path = std::string(VELMORA_BINARY_DIR) + "/" + name;
        auto answer = engine::DriverCommands::Run("screenshot " + path);
        EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();
        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        Picture picture{width, {}};
        if (data && w == width && h == height) picture.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
        stbi_image_free(data);
        if (picture.rgba.empty()) picture.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
        return picture;
    }

private:
    static std::unique_ptr<engine::Window>& window() {
        static std::unique_ptr<engine::Window> instance;
        return instance;
    }
};
