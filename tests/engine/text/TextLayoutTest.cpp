/*
 * Checks the path from text to placed glyphs: TextLayout breaks and aligns the text, Fonts
 * supplies the faces or a fallback, and GlyphAtlas packs drawn glyphs into a fixed square. Box
 * widths for wrapping and cutting are measured with the same fonts during the test, so they hold
 * for other typefaces too. Glyphs carry their line number, colour, size and font, and many checks
 * read these. The first test needs DejaVu Sans and an icon font on the machine.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/Fonts.h"
#include "engine/text/GlyphAtlas.h"

using namespace engine;

namespace {

// A width of 0 sets no limit, so the text is laid out or measured without wrapping.
TextLayoutSettings Settings(float width, float height) {
    TextLayoutSettings s;
    s.fontSize = 20;
    s.box = {width, height};
    return s;
}

TextLayoutSettings FontSettings(std::shared_ptr<Font> font, float size) {
    TextLayoutSettings s;
    s.font = std::move(font);
    s.fontSize = size;
    return s;
}

// Gives one char per glyph, so the length matches the line's glyph count, but a code point above
// 0xFF loses its upper bits: 0x2026 becomes 0x26. Spaces have no glyph and do not appear.
std::string LineText(const TextLayout& layout, int line) {
    std::string out;
    for (const auto& g : layout.glyphs)
        if (g.line == line) out += static_cast<char>(g.codepoint);
    return out;
}

}  // namespace

TEST(TextLayout, UsesDejaVuSansFromTheSystemFonts) {
    auto regular = Fonts::Get(FontStyle::Regular);
    auto bold = Fonts::Get(FontStyle::Bold);
    EXPECT_EQ(regular->family(), "DejaVu Sans");
    EXPECT_NE(regular->path(), bold->path());
    EXPECT_NE(bold->path().find("Bold"), std::string::npos);
    EXPECT_TRUE(Fonts::Get(FontStyle::Icons)->HasGlyph(0xF004));  // a heart in Font Awesome
}

TEST(TextLayout, WrapsAtSpacesAndBreaksWordsLongerThanTheLine) {
    auto settings = Settings(0, 100);
    float word = TextLayout::Measure("hello", settings).x;
    settings.box.x = word * 1.5f;
    auto layout = TextLayout::Build("hello world again", settings);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(LineText(layout, 0), "hello");
    EXPECT_EQ(LineText(layout, 1), "world");
    EXPECT_EQ(LineText(layout, 2), "again");
    for (const auto& line : layout.lines) EXPECT_LE(line.width, settings.box.x);

    settings.box.x = word * 0.5f;
    auto broken = TextLayout::Build("hello", settings);
    EXPECT_GE(broken.lines.size(), 2u);
    EXPECT_EQ(broken.glyphs.size(), 5u);  // no character lost

    settings.wrap = false;
    EXPECT_EQ(TextLayout::Build("hello world again", settings).lines.size(), 1u);
}

TEST(TextLayout, LineBreaksStartNewLinesEvenWhenEmpty) {
    auto layout = TextLayout::Build("a\n\nb\r\n", Settings(0, 0));
    // The lines are a, an empty one, b, and an empty one after the final break; the carriage
    // return gives no glyph.
    ASSERT_EQ(layout.lines.size(), 4u);
    EXPECT_EQ(LineText(layout, 0), "a");
    EXPECT_EQ(LineText(layout, 2), "b");
    float lineHeight = Fonts::Get()->lineHeight(20);
    EXPECT_NEAR(layout.size.y, 4 * lineHeight, 0.01f);
    // Positions grow upwards, so the first line has the larger baseline.
    EXPECT_NEAR(layout.lines[0].baseline - layout.lines[2].baseline, 2 * lineHeight, 0.01f);
}

TEST(TextLayout, AlignmentPlacesTheBlockInTheBox) {
    const float W = 300, H = 200;
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        float expectLeft;    // as a fraction of the free width
        float expectBottom;  // as a fraction of the free height
    };
    // 0 puts the block against the left or bottom edge and 1 against the opposite one, so Top has
    // 1 as its expectBottom.
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 1},
        {HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 1, 0},
    };
    for (const auto& c : cases) {
        auto s = Settings(W, H);
        s.horizontal = c.h;
        s.vertical = c.v;
        auto layout = TextLayout::Build("Play", s);
        const auto& line = layout.lines[0];
        float left = layout.glyphs.front().pen.x;
        // The descent is negative. With baseline 50, ascent 15, descent -5 and a block 20 high,
        // the bottom is 50 - 5 - (20 - 20) = 45; further lines would lower it by their height.
        float blockBottom = line.baseline + line.descent - (layout.size.y - (line.ascent - line.descent));
        EXPECT_NEAR(left, (W - line.width) * c.expectLeft, 0.5f);
        EXPECT_NEAR(blockBottom, (H - layout.size.y) * c.expectBottom, 0.5f);
    }
}

TEST(TextLayout, RichTextColoursAndSizesReachTheGlyphs) {
    auto layout = TextLayout::Build("a<color='#00E031'>b<size=40>c</size></color>", Settings(0, 0));
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.glyphs[0].color, Color::White());
    EXPECT_EQ(layout.glyphs[1].color, *Color::FromHex("#00E031"));
    EXPECT_EQ(layout.glyphs[2].size, 40);
    EXPECT_EQ(layout.plainText, "abc");
    EXPECT_NEAR(layout.lines[0].ascent, Fonts::Get()->ascent(40), 0.01f);  // the big glyph sets the line
    EXPECT_LT(layout.glyphs[0].pen.x, layout.glyphs[1].pen.x);
}

// A tag of the label's own colour is still a tag: a new label colour leaves it as it was.
TEST(TextLayout, ANewLabelColourReachesTheUntaggedGlyphsOnly) {
    auto layout = TextLayout::Build("a<color='#00E031'>b</color><color=#FFFFFF>c</color>d", Settings(0, 0));
    ASSERT_EQ(layout.glyphs.size(), 4u);
    // Glyphs 0, 2 and 3 are the same white before this call, so the colour alone cannot tell the
    // tagged one apart.
    layout.SetLabelColor(Color(1, 0, 0));
    EXPECT_EQ(layout.glyphs[0].color, Color(1, 0, 0));
    EXPECT_EQ(layout.glyphs[1].color, *Color::FromHex("#00E031"));
    EXPECT_EQ(layout.glyphs[2].color, Color::White());
    EXPECT_EQ(layout.glyphs[3].color, Color(1, 0, 0));
}

TEST(TextLayout, BoldTextUsesTheBoldFontAndIsWider) {
    auto s = Settings(0, 0);
    auto regular = TextLayout::Build("Settings", s);
    auto tagged = TextLayout::Build("<b>Settings</b>", s);
    // Compares addresses, so Fonts must hand out the same Font object for a style each time.
    EXPECT_EQ(tagged.glyphs[0].font, Fonts::Get(FontStyle::Bold).get());
    EXPECT_GT(tagged.size.x, regular.size.x);
}

TEST(Fonts, AMissingFontFallsBackAndIsLoggedAsAnError) {
    Log::ClearRecent();
    auto missing = Fonts::Family("No Such Typeface Velmora", false);
    ASSERT_NE(missing, nullptr);
    EXPECT_GT(missing->ascent(20), 0);
    auto unreadable = Fonts::LoadOrFallback("/nonexistent/font.ttf");
    ASSERT_NE(unreadable, nullptr);
    EXPECT_GT(TextLayout::Build("still drawn", FontSettings(unreadable, 20)).glyphs.size(), 0u);
    int errors = 0;
    for (const auto& line : Log::Recent())
        if (line.find("No Such Typeface Velmora") != std::string::npos ||
            line.find("/nonexistent/font.ttf") != std::string::npos)
            ++errors;
    EXPECT_GE(errors, 2);
    EXPECT_EQ(Fonts::FindFile("No Such Typeface Velmora", false), "");
}

TEST(Fonts, TheBuiltInFontDrawsBoxesWithoutAnyFontFile) {
    auto boxes = Font::BuiltIn();
    EXPECT_TRUE(boxes->builtIn());
    auto bitmap = boxes->Rasterize('A', 20);
    ASSERT_GT(bitmap.width, 0);
    EXPECT_EQ(bitmap.coverage[0], 255);  // the outline's corner
    // Coverage is stored row by row, so this index is the middle pixel.
    EXPECT_EQ(bitmap.coverage[(bitmap.height / 2) * bitmap.width + bitmap.width / 2], 0);  // hollow
    auto layout = TextLayout::Build("ab", FontSettings(boxes, 10));
    // Each box advances 0.6 of the font size: 2 x 6 = 12.
    EXPECT_NEAR(layout.size.x, 12, 0.01f);
}

TEST(GlyphAtlas, PacksEachGlyphOnceAndStartsAgainWhenFull) {
    GlyphAtlas atlas(64);
    auto font = Fonts::Get();
    const AtlasGlyph& a = atlas.Get(*font, 'A', 20);
    EXPECT_GT(a.width, 0);
    uint64_t version = atlas.version();
    atlas.Get(*font, 'A', 20);
    EXPECT_EQ(atlas.version(), version);  // cached
    const AtlasGlyph& space = atlas.Get(*font, ' ', 20);
    EXPECT_EQ(space.width, 0);
    // Taken after A and the space, so a rise can only come from the loop, where the atlas runs out
    // of room and starts again.
    uint64_t generation = atlas.generation();
    for (uint32_t cp = 'B'; cp <= 'Z'; ++cp) {
        const AtlasGlyph& g = atlas.Get(*font, cp, 20);
        EXPECT_LE(g.u1, 1.0f);
        EXPECT_LE(g.v1, 1.0f);
    }
    EXPECT_GT(atlas.generation(), generation);  // 26 glyphs of 20 px do not fit in 64 x 64
}

TEST(TextLayout, AnEllipsisCutsOnlyTheLinesTooWideForTheBoxAndKeepsThemInsideIt) {
    auto settings = Settings(0, 100);
    settings.wrap = false;
    settings.ellipsis = true;
    // Measured while the width is still 0, so the box fits Summer holiday exactly and the longer
    // first line has to be cut.
    settings.box.x = TextLayout::Measure("Summer holiday", settings).x;
    const TextLayout layout = TextLayout::Build("Summer holiday mix\nShort", settings);
    ASSERT_EQ(layout.lines.size(), 2u);
    const std::string first = LineText(layout, 0);
    EXPECT_EQ(layout.glyphs[first.size() - 1].codepoint, 0x2026u) << "the cut line ends in an ellipsis";
    EXPECT_EQ(first.substr(0, 6), "Summer");
    EXPECT_LE(layout.lines[0].width, settings.box.x + 0.5f);
    EXPECT_EQ(LineText(layout, 1), "Short") << "a line that fits is left whole";

    // With the ellipsis on, measuring in the old width would give the width of the cut text, so
    // the width is cleared first. The extra 1 leaves some slack.
    settings.box.x = 0;  // measured whole
    settings.box.x = TextLayout::Measure("Summer holiday mix", settings).x + 1;
    // The 18 characters include two spaces, which have no glyph: 6 + 7 + 3 = 16.
    EXPECT_EQ(TextLayout::Build("Summer holiday mix", settings).glyphs.size(), 16u)
        << "nothing cut when it fits";
}
