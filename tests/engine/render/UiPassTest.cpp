// The UI pass keeps a label's layout while only its colour or its scale changes (a pulse): what it
// draws then must be what a pass laying the label out afresh draws.
#include "engine/render/gl/UiPass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr int W = 540, H = 960;

std::vector<BatchVertex> Drawn(UiPass& pass) {
    Batch batch;
    pass.Add(batch, W, H);
    return batch.vertices;
}

void ExpectSameQuads(const std::vector<BatchVertex>& kept, const std::vector<BatchVertex>& fresh,
                     const std::string& where) {
    ASSERT_EQ(kept.size(), fresh.size()) << where;
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_NEAR(kept[i].x, fresh[i].x, 0.01f) << where << ", vertex " << i;
        EXPECT_NEAR(kept[i].y, fresh[i].y, 0.01f) << where << ", vertex " << i;
        EXPECT_EQ(kept[i].u, fresh[i].u) << where << ", vertex " << i;  // the same rasterisation
        EXPECT_EQ(kept[i].v, fresh[i].v) << where << ", vertex " << i;
        EXPECT_EQ(kept[i].r, fresh[i].r) << where << ", vertex " << i;
        EXPECT_EQ(kept[i].g, fresh[i].g) << where << ", vertex " << i;
        EXPECT_EQ(kept[i].b, fresh[i].b) << where << ", vertex " << i;
        EXPECT_EQ(kept[i].a, fresh[i].a) << where << ", vertex " << i;
    }
}

}  // namespace

TEST(UiPass, ALabelThatPulsesOrChangesColourDrawsAsIfLaidOutAfresh) {
    Screen::SetSize(W, H);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("Streak", &canvas->transform());
    label->AddComponent<RectTransform>()->sizeDelta = {240, 48};
    auto* text = label->AddComponent<Text>();
    text->text = "Streak <color='#FF0000'>12</color>x";
    text->fontSize = 38;
    text->alignment = TextAnchor::MiddleCenter;
    text->outlineWidth = 1.5f;
    text->outlineColor = Color(0, 0, 0, 0.5f);

    struct Step {
        float scale;
        Color color;
    };
    const Color gold(1, 0.8f, 0.1f);
    // Up and back down as a pulse does, holding twice (where the label is laid out again), with a
    // colour change on the way.
    const Step steps[] = {{1, Color::White()}, {1.12f, Color::White()}, {1.27f, gold}, {1.27f, gold},
                          {1.19f, gold},       {1.05f, Color::White()}, {1, Color::White()}};
    UiPass kept;
    int frame = 0;
    for (const Step& step : steps) {
        label->transform().SetLocalScale(Vec3(step.scale));
        text->color = step.color;
        UiPass fresh;
        ExpectSameQuads(Drawn(kept), Drawn(fresh), "frame " + std::to_string(frame++));
    }
    World::Clear();
}

TEST(TextMesh, ANewColourReachesTheLayoutAndATaggedPartKeepsItsOwn) {
    TextMesh mesh;
    mesh.text = "a<color='#00E031'>b</color>";
    ASSERT_EQ(mesh.layout().glyphs.size(), 2u);
    mesh.color = Color(0.2f, 0.4f, 0.6f, 0.5f);
    EXPECT_EQ(mesh.layout().glyphs[0].color, mesh.color);
    EXPECT_EQ(mesh.layout().glyphs[1].color, *Color::FromHex("#00E031"));
}
