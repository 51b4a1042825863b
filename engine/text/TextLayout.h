#pragma once
// Lays out a label: rich-text spans -> lines (explicit breaks, word wrapping) -> glyphs placed in a box
// by the alignment. Needs only font metrics, so the UI can measure text headless; the renderer turns
// the glyphs into textured quads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/text/Font.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextLayoutSettings {
    std::shared_ptr<Font> font;      // null: Fonts::Get(Regular)
    std::shared_ptr<Font> boldFont;  // for bold text and <b>; null: Fonts::Get(Bold)
    float fontSize = 24;             // pixels per em
    Color color = Color::White();
    bool bold = false;    // the whole label in the bold font
    bool italic = false;  // the whole label slanted
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    Vec2 box{0, 0};    // width, height of the box; width 0: no wrapping
    bool wrap = true;  // break lines at spaces (or inside a word too long for a line)
    bool ellipsis = false;  // without wrapping: a line wider than the box is cut to end in "…"
    bool richText = true;
    float lineSpacing = 1;  // multiple of the line height
};

struct LaidOutGlyph {
    uint32_t codepoint = 0;
    const Font* font = nullptr;
    float size = 0;             // pixels per em
    Vec2 pen{0, 0};             // origin on the baseline, in box space (y up, box bottom-left at 0, 0)
    Vec2 min{0, 0}, max{0, 0};  // bitmap box in box space
    Color color;
    bool labelColor = true;  // in the label's own colour (SetLabelColor changes it), not a colour tag's
    bool italic = false;     // the renderer slants the quad
    int line = 0;
};

struct TextLine {
    float width = 0;                // without trailing spaces
    float baseline = 0;             // y of the baseline in box space
    float ascent = 0, descent = 0;  // of the largest size on the line
};

struct TextLayout {
    std::vector<LaidOutGlyph> glyphs;  // visible glyphs only (no spaces or breaks)
    std::vector<TextLine> lines;
    Vec2 size{0, 0};                      // widest line, total height of the lines
    std::string plainText;                // the text without markup
    std::shared_ptr<Font> regular, bold;  // keep the glyphs' fonts alive

    static TextLayout Build(const std::string& text, const TextLayoutSettings& settings);
    // Gives the glyphs of the label's own colour another one, in place: a label that only changes its
    // colour keeps its layout.
    void SetLabelColor(const Color& color);
    static Vec2 Measure(const std::string& text, const TextLayoutSettings& settings);  // preferred size
};

}  // namespace engine
