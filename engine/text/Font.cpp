/*
 * Turns font files into metrics and coverage bitmaps through stb_truetype, and offers a font of
 * outlined boxes that needs no file. A loaded font keeps the whole file in data_, and info_ points
 * into those bytes for later queries, so they must stay unchanged while the font lives. Sizes are
 * pixels per em: Scale turns font units into pixels, and glyph metrics count upwards from the
 * baseline. The built-in font has no info_, so queries branch off for it before calling stb.
 */
#include "engine/text/Font.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stb/stb_truetype.h>

namespace engine {
namespace {

std::atomic<uint32_t> nextFontId{1};

// The built-in font's proportions, in ems.
constexpr float kBoxAscent = 0.8f, kBoxDescent = -0.2f, kBoxAdvance = 0.6f;

}  // namespace

struct Font::Info {
    stbtt_fontinfo font{};
};

// Stays below Info, because a unique_ptr can only delete a type that is complete at that point.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open font file " + path;
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->info_ = std::make_unique<Info>();
    // An empty file is turned down without asking stb. Index 0 picks the first font of a
    // collection, or the only one in a plain file.
    int offset = font->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info_->font, font->data_.data(), offset)) {
        error = "not a TrueType or OpenType font: " + path;
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->info_->font, &font->ascent_, &font->descent_, &font->lineGap_);
    font->path_ = path;
    font->id_ = nextFontId++;
    int length = 0;
    // Name id 1 (family), Microsoft platform, Unicode BMP, US English: UTF-16 big-endian.
    if (const char* name = stbtt_GetFontNameString(&font->info_->font, &length, 3, 1, 0x409, 1)) {
        // Keeps the low byte of each pair whose high byte is 0: 00 41 adds A, 30 42 adds nothing.
        for (int i = 0; i + 1 < length; i += 2)
            if (name[i] == 0) font->family_ += name[i + 1];
    }
    return font;
}

std::shared_ptr<Font> Font::BuiltIn() {
    static std::shared_ptr<Font> builtIn = [] {
        std::shared_ptr<Font> font(new Font());
        font->family_ = "Built-in boxes";
        font->id_ = nextFontId++;
        return font;
    }();
    return builtIn;
}

// With 2048 units per em, size 32 gives 1/64, so an ascent of 1536 units becomes 24 pixels. The
// built-in proportions are in ems already, so there the scale is the size.
float Font::Scale(float size) const {
    return info_ ? stbtt_ScaleForMappingEmToPixels(&info_->font, size) : size;
}

float Font::ascent(float size) const { return builtIn() ? kBoxAscent * size : ascent_ * Scale(size); }
float Font::descent(float size) const { return builtIn() ? kBoxDescent * size : descent_ * Scale(size); }
float Font::lineGap(float size) const { return builtIn() ? 0.1f * size : lineGap_ * Scale(size); }

bool Font::HasGlyph(uint32_t codepoint) const {
    if (builtIn()) return true;
    // Index 0 is the font's missing-glyph shape.
    return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint)) != 0;
}

GlyphMetrics Font::Metrics(uint32_t codepoint, float size) const {
    GlyphMetrics m;
    if (builtIn()) {
        m.advance = kBoxAdvance * size;
        if (codepoint != ' ') {
            m.x0 = 0.08f * size, m.x1 = 0.52f * size;
            m.y0 = 0, m.y1 = 0.7f * size;
        }
        return m;
    }
    float scale = Scale(size);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(codepoint), &advance, &bearing);
    m.advance = advance * scale;
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&info_->font, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    m.x0 = static_cast<float>(x0), m.x1 = static_cast<float>(x1);
    // The box from stb counts y downwards, so the edges swap and change sign: y0 = -14 and y1 = 3
    // become -3 and 14.
    m.y0 = static_cast<float>(-y1), m.y1 = static_cast<float>(-y0);
    return m;
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
    if (builtIn()) return 0;
    return stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right)) *
           Scale(size);
}

GlyphBitmap Font::Rasterize(uint32_t codepoint, int size) const {
    GlyphBitmap bitmap;
    if (size <= 0 || codepoint == ' ') return bitmap;
    if (builtIn()) {
        // An outlined box, so missing text is visible without any font installed.
        GlyphMetrics m = Metrics(codepoint, static_cast<float>(size));
        // At size 20 the box runs from 1.6 to 10.4, which gives 9 columns starting at 2, and 14
        // rows standing on the baseline.
        bitmap.width = std::max(1, static_cast<int>(std::lround(m.x1 - m.x0)));
        bitmap.height = std::max(1, static_cast<int>(std::lround(m.y1 - m.y0)));
        bitmap.left = static_cast<int>(std::lround(m.x0));
        bitmap.top = bitmap.height;
        // Integer division: size 13 gives 0 and is raised to 1, size 28 gives 2.
        int line = std::max(1, size / 14);
        bitmap.coverage.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                if (x < line || y < line || x >= bitmap.width - line || y >= bitmap.height - line)
                    bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x] = 255;
        return bitmap;
    }
    float scale = Scale(static_cast<float>(size));
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&info_->font, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    bitmap.width = x1 - x0;
    bitmap.height = y1 - y0;
    // A glyph without an outline has an empty box. A fresh bitmap goes back, so no leftover width
    // or height comes without pixels.
    if (bitmap.width <= 0 || bitmap.height <= 0) return GlyphBitmap{};
    bitmap.left = x0;
    bitmap.top = -y0;
    bitmap.coverage.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
    // The box above came from the same scale and codepoint, so the glyph fits the buffer. The
    // stride equals the width, which leaves the rows unpadded.
    stbtt_MakeCodepointBitmap(&info_->font, bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width,
                              scale, scale, static_cast<int>(codepoint));
    return bitmap;
}

}  // namespace engine
