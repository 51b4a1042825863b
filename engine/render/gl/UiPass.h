#pragma once
// The UI canvases as batch geometry (CPU only): every visible graphic back to front, images as plain,
// sliced or filled rectangles, texts laid out in their rects (layouts cached per label), each clipped
// to the masks above it by a scissor rectangle.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

#include "engine/render/gl/Batch.h"
#include "engine/text/TextLayout.h"

namespace engine {

class Graphic;
class Text;

class UiPass {
  public:
    void Add(Batch& batch, int width, int height);
    int graphicsDrawn() const { return drawn_; }

  private:
    // Everything a label's layout depends on; compared field by field, so an unchanged label costs
    // no allocation.
    // Sizes count in millionths and the colour in bytes, so a change too small to show keeps the layout.
    struct TextKey {
        int fontSize = 0, minFontSize = 0, alignment = 0;
        int64_t pixelsPerUnit = 0, lineSpacing = 0, boxWidth = 0, boxHeight = 0;
        uint32_t rgb = 0;
        bool bold = false, italic = false, richText = false, wrap = false, bestFit = false, ellipsis = false;
        bool operator==(const TextKey&) const = default;
    };
    struct CachedText {
        std::string text, font;
        TextKey key;
        bool built = false;
        TextLayout layout;
        int64_t frame = 0;
    };
    static TextKey KeyOf(const Text& text, float pixelsPerUnit, Vec2 boxPixels);
    const TextLayout& LayoutFor(const Text& text, float pixelsPerUnit, Vec2 boxPixels);
    std::unordered_map<const Text*, CachedText> texts_;
    std::vector<Graphic*> graphics_;  // kept between frames
    int64_t frame_ = 0;
    int drawn_ = 0;
};

}  // namespace engine
