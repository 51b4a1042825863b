/*
 * Turns a label's text into placed glyphs and line metrics for a box with its origin at the bottom
 * left and y up. Build splits the markup into styled characters, shortens them with an ellipsis if
 * asked, cuts them into lines while recording each pen position, measures the lines, and lastly
 * aligns the block and emits the glyphs. The steps share the chars array by index, so it must not
 * change once line breaking has begun. Measure runs the same path and keeps only the size.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cstdint>

#include "engine/text/Fonts.h"
#include "engine/text/RichText.h"

namespace engine {
namespace {

struct Char {
    uint32_t cp;
    Color color;
    float size;
    // Borrowed: the shared pointers in the layout being built keep the font alive.
    const Font* font;
    bool italic;
    bool labelColor;
};

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Kerning between a character and the one before it on the same line (same font and size only).
float Kern(const std::vector<Char>& chars, size_t i, size_t lineBegin) {
    if (i <= lineBegin) return 0;
    const Char& a = chars[i - 1];
    const Char& b = chars[i];
    return a.font == b.font && a.size == b.size ? b.font->Kerning(a.cp, b.cp, b.size) : 0;
}

float Advance(const Char& c) { return c.font->Metrics(c.cp, c.size).advance; }

// Each line wider than maxWidth cut after its last character that leaves room for an ellipsis
// (in the look of the last character kept), trailing spaces dropped before it.
std::vector<Char> Ellipsize(const std::vector<Char>& chars, float maxWidth) {
    constexpr uint32_t kEllipsis = 0x2026;
    constexpr float kSlack = 0.5f;  // half a pixel over the box does not show
    std::vector<Char> out;
    out.reserve(chars.size() + 1);
    for (size_t begin = 0; begin <= chars.size();) {
        size_t end = begin;
        while (end < chars.size() && chars[end].cp != '\n') ++end;
        float width = 0;
        for (size_t k = begin; k < end; ++k) width += Kern(chars, k, begin) + Advance(chars[k]);
        if (width <= maxWidth + kSlack) {
            out.insert(out.end(), chars.begin() + static_cast<std::ptrdiff_t>(begin),
                       chars.begin() + static_cast<std::ptrdiff_t>(end));
        } else {
            size_t keep = begin;
            float x = 0;
            for (size_t k = begin; k < end; ++k) {
                Char mark = chars[k];
                mark.cp = kEllipsis;
                const float next = x + Kern(chars, k, begin) + Advance(chars[k]);
                // Room for the ellipsis is tested in each character's own look. With a width of 50
                // and every glyph 10 wide, the fourth character passes (40 + 10) and the fifth
                // does not (50 + 10), so four are kept.
                if (next + Advance(mark) > maxWidth + kSlack) break;
                x = next;
                keep = k + 1;
            }
            while (keep > begin && IsSpace(chars[keep - 1].cp)) --keep;
            out.insert(out.end(), chars.begin() + static_cast<std::ptrdiff_t>(begin),
                       chars.begin() + static_cast<std::ptrdiff_t>(keep));
            // An empty line always fits, so begin is a valid index here. If nothing is kept, the
            // ellipsis stands alone in the look of the line's first character.
            Char mark = chars[keep > begin ? keep - 1 : begin];
            mark.cp = kEllipsis;
            out.push_back(mark);
        }
        // The newline is copied too, so that line breaking finds the same lines.
        if (end < chars.size()) out.push_back(chars[end]);
        begin = end + 1;
    }
    return out;
}

}  // namespace

TextLayout TextLayout::Build(const std::string& text, const TextLayoutSettings& settings) {
    TextLayout layout;
    layout.regular = settings.font ? settings.font : Fonts::Get(FontStyle::Regular);
    const bool anyBold = settings.bold || (settings.richText && text.find("<b>") != std::string::npos);
    if (anyBold) layout.bold = settings.boldFont ? settings.boldFont : Fonts::Get(FontStyle::Bold);

    std::vector<TextSpan> spans =
        settings.richText
            ? RichText::Parse(text, settings.color, settings.fontSize)
            : std::vector<TextSpan>{{text, settings.color, settings.fontSize, false, false, true}};
    std::vector<Char> chars;
    for (const auto& span : spans) {
        // Collected before '\r' is dropped and the ellipsis applied, so plainText holds the full
        // text.
        layout.plainText += span.text;
        const Font* font = (span.bold || settings.bold) ? layout.bold.get() : layout.regular.get();
        for (uint32_t cp : RichText::DecodeUtf8(span.text))
            if (cp != '\r')
                chars.push_back(
                    {cp, span.color, span.size, font, span.italic || settings.italic, span.labelColor});
    }

    // Has to come before penX is sized and the lines are cut, since both go by indices into chars.
    if (settings.ellipsis && !settings.wrap && settings.box.x > 0) chars = Ellipsize(chars, settings.box.x);

    // Break into lines: [begin, end) ranges of characters, with each character's pen x on its line.
    struct Line {
        size_t begin, end;
        float sizeWhenEmpty;
    };
    std::vector<float> penX(chars.size(), 0);
    std::vector<Line> lines;
    const bool wrap = settings.wrap && settings.box.x > 0;
    const float maxWidth = settings.box.x;
    size_t lineBegin = 0;
    float x = 0;
    size_t lastSpace = SIZE_MAX;  // the line may break after this space
    float lastSize = settings.fontSize;
    for (size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        lastSize = c.size;
        if (c.cp == '\n') {
            lines.push_back({lineBegin, i, c.size});
            lineBegin = i + 1;
            x = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        float advance = Advance(c);
        float kern = Kern(chars, i, lineBegin);
        // A space never starts a new line; it may hang over the edge, as trailing spaces do not
        // count in the width. Requiring i > lineBegin gives each line at least one character, even
        // one wider than the box.
        if (wrap && !IsSpace(c.cp) && i > lineBegin && x + kern + advance > maxWidth + 0.01f) {
            // Without a space on the line, the word itself is cut before this character. With a
            // box 50 wide and glyphs of 10, "abc defg" overflows at "e": the line breaks after the
            // space, "d" moves to x = 0 and "e" follows at 10.
            size_t breakAt = lastSpace != SIZE_MAX ? lastSpace + 1 : i;
            lines.push_back({lineBegin, breakAt, c.size});
            lineBegin = breakAt;
            x = 0;  // the characters carried over start the new line
            for (size_t k = lineBegin; k < i; ++k) {
                x += Kern(chars, k, lineBegin);
                penX[k] = x;
                x += Advance(chars[k]);
            }
            // Computed again because c may now be the first on its line, where kerning is 0.
            kern = Kern(chars, i, lineBegin);
            lastSpace = SIZE_MAX;
        }
        x += kern;
        penX[i] = x;
        x += advance;
        if (IsSpace(c.cp)) lastSpace = i;
    }
    // Added even when it has no characters, so empty text still gets one line with a height, and
    // so does the end of a text that closes with a newline.
    lines.push_back({lineBegin, chars.size(), lastSize});

    // Line metrics: the largest size on a line sets its height.
    const Font& metrics = *layout.regular;
    float totalHeight = 0;
    for (const Line& line : lines) {
        float size = 0;
        for (size_t k = line.begin; k < line.end; ++k) size = std::max(size, chars[k].size);
        // An empty line takes its height from the newline that ends it, or from the last character
        // read if it is the final line.
        if (size == 0) size = line.sizeWhenEmpty;
        TextLine info;
        info.ascent = metrics.ascent(size);
        info.descent = metrics.descent(size);
        // Trailing spaces are left out, so centred and right-aligned lines are placed by their
        // visible text.
        size_t last = line.end;
        while (last > line.begin && IsSpace(chars[last - 1].cp)) --last;
        if (last > line.begin) info.width = penX[last - 1] + Advance(chars[last - 1]);
        // Negative because y points up: with ascent 15 and line height 20, two lines have
        // baselines at -15 and -35.
        info.baseline = -totalHeight - info.ascent;  // from the top of the block for now
        totalHeight += metrics.lineHeight(size) * settings.lineSpacing;
        layout.lines.push_back(info);
        layout.size.x = std::max(layout.size.x, info.width);
    }
    layout.size.y = totalHeight;

    // Place the block in the box.
    const float boxW = settings.box.x, boxH = settings.box.y;
    // The y of the block's top edge. For a box 100 high and a block of 40 it is 100 at the top, 70
    // in the middle and 40 at the bottom. A block taller than the box overhangs both edges equally
    // in the middle case.
    float top = boxH;
    if (settings.vertical == VerticalAlign::Middle) top = boxH - (boxH - totalHeight) * 0.5f;
    if (settings.vertical == VerticalAlign::Bottom) top = totalHeight;
    for (size_t l = 0; l < lines.size(); ++l) {
        TextLine& info = layout.lines[l];
        info.baseline += top;
        // Not clamped: a line wider than the box gets a negative offset when centred or
        // right-aligned.
        float offset = 0;
        if (settings.horizontal == HorizontalAlign::Center) offset = (boxW - info.width) * 0.5f;
        if (settings.horizontal == HorizontalAlign::Right) offset = boxW - info.width;
        for (size_t k = lines[l].begin; k < lines[l].end; ++k) {
            const Char& c = chars[k];
            // Spaces yield no glyph, their advance being already in penX, so indices into glyphs
            // and chars differ.
            if (IsSpace(c.cp)) continue;
            GlyphMetrics m = c.font->Metrics(c.cp, c.size);
            LaidOutGlyph g;
            g.codepoint = c.cp;
            g.font = c.font;
            g.size = c.size;
            g.pen = {offset + penX[k], info.baseline};
            g.min = g.pen + Vec2(m.x0, m.y0);
            g.max = g.pen + Vec2(m.x1, m.y1);
            g.color = c.color;
            g.labelColor = c.labelColor;
            g.italic = c.italic;
            g.line = static_cast<int>(l);
            layout.glyphs.push_back(g);
        }
    }
    return layout;
}

// Recolours a finished layout without building it again; glyphs inside a colour tag keep their own
// colour.
void TextLayout::SetLabelColor(const Color& color) {
    for (LaidOutGlyph& g : glyphs)
        if (g.labelColor) g.color = color;
}

// Costs as much as a full Build, and the result depends on the box when wrapping or the ellipsis
// is on.
Vec2 TextLayout::Measure(const std::string& text, const TextLayoutSettings& settings) {
    return Build(text, settings).size;
}

}  // namespace engine
