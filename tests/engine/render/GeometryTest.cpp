/*
 * Checks the triangles that pictures and text add to a batch, and how the batch splits its quads
 * into runs. Nothing is drawn: the tests read the batch's vertices, indices and runs directly.
 * Most picture checks compare the summed triangle area with the share of a 100 by 100 square that
 * should be covered, so full cover is 10000.
 */
#include "engine/render/gl/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/GeneratedTextures.h"
#include "engine/render/gl/Batch.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

// The corners go bottom-left, top-left, top-right, bottom-right. The texture coordinates in the
// batch test follow the same order.
const Vec3 kSquare[4] = {{0, 0, 0}, {0, 100, 0}, {0 + 100, 100, 0}, {100, 0, 0}};

// Total area of the batch's triangles, in the XY plane.
float Area(const Batch& batch) {
    // Taking the absolute value makes the winding irrelevant. Overlapping triangles count twice,
    // so a fill that covers a region twice shows up as too large an area.
    float area = 0;
    for (size_t i = 0; i < batch.indices.size(); i += 3) {
        const auto& a = batch.vertices[batch.indices[i]];
        const auto& b = batch.vertices[batch.indices[i + 1]];
        const auto& c = batch.vertices[batch.indices[i + 2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace

TEST(Geometry, FillsCoverTheirShareOfTheRectangle) {
    struct Case {
        geometry::Fill fill;
        float amount;
        int origin;
    };
    const Case cases[] = {
        {geometry::Fill::Horizontal, 0.3f, 0}, {geometry::Fill::Horizontal, 0.3f, 1},
        {geometry::Fill::Vertical, 0.65f, 0},  {geometry::Fill::Radial360, 0.1f, 0},
        {geometry::Fill::Radial360, 0.5f, 2},  {geometry::Fill::Radial360, 0.925f, 3},
        {geometry::Fill::Radial360, 1.0f, 1},
    };
    // The square is symmetric, so turning the other way must cover the same area from any of its
    // origins.
    for (const auto& c : cases)
        for (bool clockwise : {true, false}) {
            Batch batch;
            geometry::Picture p;
            p.fill = c.fill;
            p.amount = c.amount;
            p.origin = c.origin;
            p.clockwise = clockwise;
            geometry::AddPicture(batch, kSquare, p);
            // A radial fill sweeps angle, not area, except at the quarter turns; 0.1 of a turn from the
            // bottom covers tan(36 degrees) / 8 of the square.
            float expected = c.amount;
            // A tenth of a turn is 36 degrees. From the centre, 50 from each side, it cuts a
            // triangle of 50 * 50 * tan(36°) / 2 = 908, which is tan(36°) / 8 of 10000.
            if (c.fill == geometry::Fill::Radial360 && c.amount == 0.1f)
                expected = std::tan(glm::radians(36.0f)) / 8;
            // Here the empty part is the simple triangle: 0.075 of a turn is 27 degrees, so 1 -
            // tan(27°) / 8 = 0.936 stays covered.
            if (c.fill == geometry::Fill::Radial360 && c.amount == 0.925f)
                expected = 1 - std::tan(glm::radians(27.0f)) / 8;
            EXPECT_NEAR(Area(batch), expected * 10000, 1.0f) << static_cast<int>(c.fill) << " " << c.amount;
        }
}

TEST(Geometry, HorizontalFillStartsAtItsOrigin) {
    Batch left, right;
    geometry::Picture p;
    p.fill = geometry::Fill::Horizontal;
    p.amount = 0.25f;
    geometry::AddPicture(left, kSquare, p);
    p.origin = 1;
    geometry::AddPicture(right, kSquare, p);
    // Each start value is the edge that an empty batch would leave, so drawing nothing fails the
    // checks below.
    float leftMax = 0, rightMin = 100;
    for (const auto& v : left.vertices) leftMax = std::max(leftMax, v.x);
    for (const auto& v : right.vertices) rightMin = std::min(rightMin, v.x);
    EXPECT_NEAR(leftMax, 25, 1e-3f);
    EXPECT_NEAR(rightMin, 75, 1e-3f);
}

TEST(Geometry, NineSliceKeepsBordersAtTheirSizeAndFillsTheWholeRectangle) {
    auto sprite = GeneratedTextures::RoundedRectSprite(10);  // border 11 pixels
    Batch batch;
    geometry::Picture p;
    p.sprite = sprite.get();
    p.sliced = true;
    p.borderScale = 2;  // 22 pixels on screen
    geometry::AddPicture(batch, kSquare, p);
    // Each of the nine patches has four vertices of its own. Nothing is shared between neighbours,
    // hence 36.
    EXPECT_EQ(batch.vertices.size(), 9u * 4);
    EXPECT_NEAR(Area(batch), 10000, 0.5f);
    bool foundCornerEdge = false;
    // The border's inner edge must lie at 11 * 2 = 22. The area alone would not show a border that
    // was stretched with the rectangle.
    for (const auto& v : batch.vertices) foundCornerEdge |= std::abs(v.x - 22) < 1e-3f;
    EXPECT_TRUE(foundCornerEdge);
    // A filled bar with a sliced sprite keeps its round ends and covers only its share.
    Batch bar;
    p.fill = geometry::Fill::Horizontal;
    p.amount = 0.5f;
    geometry::AddPicture(bar, kSquare, p);
    EXPECT_NEAR(Area(bar), 5000, 0.5f);
}

TEST(Batch, TextAndPlainColoursJoinTheOpenRunButANewTextureOrScissorStartsOne) {
    auto a = GeneratedTextures::Circle(32);
    auto b = GeneratedTextures::SoftCircle(32);
    const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    Batch batch;
    batch.AddQuad(kSquare, uv, Color::White(), BatchMode::Texture, a.get());
    batch.AddQuad(kSquare, uv, Color::White(), BatchMode::Glyph, nullptr);
    batch.AddQuad(kSquare, uv, Color::White(), BatchMode::Colour, nullptr);
    batch.AddQuad(kSquare, uv, Color::White(), BatchMode::Texture, a.get());
    EXPECT_EQ(batch.runs.size(), 1u);
    // Glyph and plain quads carry no texture, which lets them sit between two quads of the same
    // texture without ending the run. Only a different texture does that here.
    batch.AddQuad(kSquare, uv, Color::White(), BatchMode::Texture, b.get());
    EXPECT_EQ(batch.runs.size(), 2u);
    batch.SetScissor(true, {0, 0, 10, 10});
    // A glyph quad would join the open run, so the third run can only come from the changed
    // scissor.
    batch.AddQuad(kSquare, uv, Color::White(), BatchMode::Glyph, nullptr);
    EXPECT_EQ(batch.runs.size(), 3u);
    // The first run holds the first four quads, at two triangles or six indices each.
    EXPECT_EQ(batch.runs[0].indexCount, 4u * 6);
}

TEST(Geometry, TextQuadsFollowTheLayoutOnARotatedRectangle) {
    TextLayoutSettings s;
    s.fontSize = 20;
    TextLayout layout = TextLayout::Build("Hi", s);
    Batch straight, turned;
    geometry::AddText(straight, layout, Vec3(100, 200, 0), Vec3(1, 0, 0), Vec3(0, 1, 0), 0.5f, true);
    // The text's right is now +y and its up is -x, a quarter turn anticlockwise.
    geometry::AddText(turned, layout, Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(-1, 0, 0), 1, false);
    ASSERT_EQ(straight.vertices.size(), 8u);
    EXPECT_EQ(straight.vertices[0].a, 128);  // alpha multiplied in
    for (const auto& v : straight.vertices) {
        EXPECT_EQ(v.x, std::round(v.x));  // snapped to whole pixels
        EXPECT_GE(v.x, 100);
    }
    for (const auto& v : turned.vertices) EXPECT_GE(v.y, -0.01f);  // the baseline runs up the screen
}
