/*
 * Packs glyph bitmaps from left to right on shelves, each shelf as tall as its tallest glyph, and
 * remembers where each glyph went. Get returns a known glyph at once; a new one is rasterised,
 * placed and copied, which widens the dirty rows and raises the version. When no room is left the
 * atlas is emptied and the glyph placed again, so texture coordinates from an earlier generation
 * no longer hold.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace engine {

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas(int size) : size_(size), pixels_(static_cast<size_t>(size) * size, 0) {
    dirtyFirst_ = 0;
    dirtyLast_ = size_ - 1;
}

void GlyphAtlas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    ++version_;
    ++generation_;
    dirtyFirst_ = 0;
    dirtyLast_ = size_ - 1;
}

void GlyphAtlas::TakeDirtyRows(int& first, int& last) {
    first = dirtyFirst_;
    last = dirtyLast_;
    // An empty range that the min and max in Get can widen without a special case.
    dirtyFirst_ = size_;
    dirtyLast_ = -1;
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, uint32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The size sits in bits 22 to 41, between codepoint and font id; the clamp keeps it within
    // them.
    uint64_t key = (static_cast<uint64_t>(font.id()) << 42) | (static_cast<uint64_t>(pixelSize) << 22) |
                   (codepoint & 0x3FFFFF);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    GlyphBitmap bitmap = font.Rasterize(codepoint, pixelSize);
    AtlasGlyph glyph;
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    if (bitmap.width > 0 && bitmap.height > 0 && bitmap.width + 2 < size_ && bitmap.height + 2 < size_) {
        // One pixel of padding keeps neighbours out of the bilinear filter.
        if (shelfX_ + bitmap.width + 1 > size_) {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + bitmap.height + 1 > size_) {
            Clear();
            // Recurses once at most: the size test above ensures that the glyph fits an empty
            // atlas.
            return Get(font, codepoint, pixelSize);
        }
        for (int y = 0; y < bitmap.height; ++y)
            std::copy_n(&bitmap.coverage[static_cast<size_t>(y) * bitmap.width], bitmap.width,
                        &pixels_[static_cast<size_t>(shelfY_ + y) * size_ + shelfX_]);
        float inv = 1.0f / size_;
        glyph.width = bitmap.width;
        glyph.height = bitmap.height;
        glyph.u0 = shelfX_ * inv;
        glyph.v0 = shelfY_ * inv;
        glyph.u1 = (shelfX_ + bitmap.width) * inv;
        glyph.v1 = (shelfY_ + bitmap.height) * inv;
        dirtyFirst_ = std::min(dirtyFirst_, shelfY_);
        dirtyLast_ = std::max(dirtyLast_, shelfY_ + bitmap.height - 1);
        shelfX_ += bitmap.width + 1;
        shelfHeight_ = std::max(shelfHeight_, bitmap.height);
        ++version_;
    }
    // The reference survives later insertions but not Clear, which a later Get may call.
    return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine
