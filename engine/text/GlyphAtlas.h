#pragma once
// One shared coverage bitmap holding every glyph drawn so far, of every font and size, packed in
// shelves. Glyphs are rasterised on the CPU the first time they are asked for; the renderer uploads
// the rows that changed. When the bitmap is full it starts again empty (generation changes).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/text/Font.h"

namespace engine {

struct AtlasGlyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in [0, 1], v from the top row
    int width = 0, height = 0;             // pixels; 0 for blank glyphs
    int left = 0, top = 0;                 // offset of the top-left pixel from the pen, y up
};

class GlyphAtlas {
  public:
    static GlyphAtlas& Shared();
    explicit GlyphAtlas(int size = 2048);

    /* GLYPHS */
    const AtlasGlyph& Get(const Font& font, uint32_t codepoint, int pixelSize);  // rasterises when new

    /* THE BITMAP (one byte of coverage per pixel) */
    int size() const { return size_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint64_t version() const { return version_; }        // bumped whenever pixels change
    uint64_t generation() const { return generation_; }  // bumped when the atlas is emptied
    void TakeDirtyRows(int& first, int& last);  // rows changed since the last call (first > last: none)
    void Clear();

  private:
    int size_;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    uint64_t version_ = 1, generation_ = 1;
    int dirtyFirst_ = 0, dirtyLast_ = -1;
};

}  // namespace engine
