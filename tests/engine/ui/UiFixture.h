/*
 * Gives UI tests an empty world with a fixed screen and a frame loop stepped by hand, so layout
 * and input come out the same on each run. Setup registers the hook that starts input for each
 * frame, which is how events queued by a test reach the scene when Frames runs. The helpers then
 * build a canvas, place rects under it in canvas units and give back pixel points to aim at.
 */
#pragma once
// A headless UI scene: a fresh world, the input hook, a 540 x 960 screen and helpers that build
// canvases and rect objects.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Clear();
        Routines::Clear();
        Time::Reset();
        Input::Reset();
        // Hooks are cleared before the input hook is added, so that input begins once per frame
        // even if an earlier test left a hook behind.
        FrameLoop::ClearHooks();
        FrameLoop::AddHook(FramePhase::Input, "input", [] { Input::BeginFrame(); });
        // At this size the canvas scale is 540 / 720 = 960 / 1280 = 0.75 pixels per unit.
        Screen::SetSize(540, 960);
    }
    void TearDown() override {
        World::Clear();
        FrameLoop::ClearHooks();
        Screen::SetSize(540, 960);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Frame(1.0 / 60);
    }

    static GameObject* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->sortOrder = sortOrder;
        return o;
    }

    // A rect object; with `image` it gets a raycast-target Image.
    static GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                                Vec2 pivot, Vec2 position, Vec2 size, bool image = true) {
        GameObject* o = GameObject::Create(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        // Added to the span between the anchors: it is the full size when both anchors coincide,
        // and a difference when they stretch, so -20 across a 300 wide parent gives 280.
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(position);
        if (image) o->AddComponent<Image>();
        return o;
    }

    static GameObject* MakeBox(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size,
                               bool image = true) {
        return MakeRect(name, parent, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), centre, size, image);
    }

    // In pixels, as Raycast and the queued pointer events expect, not in canvas units.
    static Vec2 Centre(GameObject* o) { return o->GetComponent<RectTransform>()->screenRect().center(); }
};

}  // namespace engine::testing
