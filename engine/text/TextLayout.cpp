#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/Fonts.h"
#include "engine/text/RichText.h"

namespace engine {
namespace {

struct Char {
    uint32_t cp;
    Color color;
    float size;
};

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

}  // namespace

TextLayout TextLayout::Build(const std::string& text, const TextLayoutSettings& settings) {
    TextLayout layout;
    std::shared_ptr<Font> fontOwner = settings.font ? settings.font : Fonts::Get(FontStyle::Regular);
    const Font& font = *fontOwner;
    layout.font = fontOwner;

    std::vector<TextSpan> spans = settings.richText
                                      ? RichText::Parse(text, settings.color, settings.fontSize)
                                      : std::vector<TextSpan>{{text, settings.color, settings.fontSize}};
    std::vector<Char> chars;
    for (const auto& span : spans) {
        layout.plainText += span.text;
        for (uint32_t cp : RichText::DecodeUtf8(span.text))
            if (cp != '\r') chars.push_back({cp, span.color, span.size});
    }

    // Break into lines of [begin, end) character ranges with pen positions.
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
    size_t lastBreak = SIZE_MAX;  // index of the space after which the line may break
    float lastSize = settings.fontSize;
    for (size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        lastSize = c.size;
        if (c.cp == '\n') {
            lines.push_back({lineBegin, i, c.size});
            lineBegin = i + 1;
            x = 0;
            lastBreak = SIZE_MAX;
            continue;
        }
        if (i > lineBegin && chars[i - 1].size == c.size) x += font.Kerning(chars[i - 1].cp, c.cp, c.size);
        float advance = font.Metrics(c.cp, c.size).advance;
        if (wrap && !IsSpace(c.cp) && i > lineBegin && x + advance > maxWidth + 0.01f) {
            size_t breakAt = lastBreak != SIZE_MAX ? lastBreak + 1 : i;
            lines.push_back({lineBegin, breakAt, c.size});
            lineBegin = breakAt;
            // Re-run the pen over the characters carried to the new line.
            x = 0;
            for (size_t k = lineBegin; k < i; ++k) {
                if (k > lineBegin && chars[k - 1].size == chars[k].size)
                    x += font.Kerning(chars[k - 1].cp, chars[k].cp, chars[k].size);
                penX[k] = x;
                x += font.Metrics(chars[k].cp, chars[k].size).advance;
            }
            if (i > lineBegin && chars[i - 1].size == c.size)
                x += font.Kerning(chars[i - 1].cp, c.cp, c.size);
            lastBreak = SIZE_MAX;
        }
        penX[i] = x;
        x += advance;
        if (IsSpace(c.cp)) lastBreak = i;
    }
    lines.push_back({lineBegin, chars.size(), lastSize});

    // Line metrics: the largest size on each line sets its height.
    float totalHeight = 0;
    for (const Line& line : lines) {
        float size = 0;
        for (size_t k = line.begin; k < line.end; ++k) size = std::max(size, chars[k].size);
        if (size == 0) size = line.sizeWhenEmpty;
        TextLine info;
        info.ascent = font.ascent(size);
        info.descent = font.descent(size);
        size_t last = line.end;
        while (last > line.begin && IsSpace(chars[last - 1].cp)) --last;
        if (last > line.begin)
            info.width = penX[last - 1] + font.Metrics(chars[last - 1].cp, chars[last - 1].size).advance;
        float height = font.lineHeight(size) * settings.lineSpacing;
        info.baseline = -totalHeight - info.ascent;  // from the top of the text for now
        totalHeight += height;
        layout.lines.push_back(info);
        layout.size.x = std::max(layout.size.x, info.width);
    }
    layout.size.y = totalHeight;

    // Place the block in the box.
    float boxH = settings.box.y, boxW = settings.box.x;
    float top = boxH;
    if (settings.vertical == VerticalAlign::Middle) top = boxH - (boxH - totalHeight) * 0.5f;
    if (settings.vertical == VerticalAlign::Bottom) top = totalHeight;
    for (size_t l = 0; l < lines.size(); ++l) {
        TextLine& info = layout.lines[l];
        info.baseline += top;
        float offset = 0;
        if (settings.horizontal == HorizontalAlign::Center) offset = (boxW - info.width) * 0.5f;
        if (settings.horizontal == HorizontalAlign::Right) offset = boxW - info.width;
        for (size_t k = lines[l].begin; k < lines[l].end; ++k) {
            const Char& c = chars[k];
            if (IsSpace(c.cp) || c.cp == '\n') continue;
            GlyphMetrics m = font.Metrics(c.cp, c.size);
            LaidOutGlyph g;
            g.codepoint = c.cp;
            g.font = &font;
            g.size = c.size;
            g.pen = {offset + penX[k], info.baseline};
            g.min = g.pen + Vec2(m.x0, m.y0);
            g.max = g.pen + Vec2(m.x1, m.y1);
            g.color = c.color;
            g.line = static_cast<int>(l);
            layout.glyphs.push_back(g);
        }
    }
    return layout;
}

Vec2 TextLayout::Measure(const std::string& text, const TextLayoutSettings& settings) {
    return Build(text, settings).size;
}

}  // namespace engine
