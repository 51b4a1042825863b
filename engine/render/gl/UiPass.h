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
    // What a label's layout depends on besides its text, font, scale and box; compared field by
    // field, so an unchanged label costs no allocation. The colour is not part of it: a label that
    // fades or changes colour is recoloured in place.
    struct TextKey {
        int fontSize = 0, minFontSize = 0, alignment = 0;
        int64_t lineSpacing = 0;  // millionths
        bool bold = false, italic = false, richText = false, wrap = false, bestFit = false, ellipsis = false;
        bool operator==(const TextKey&) const = default;
    };
    struct CachedText {
        std::string text, font;
        TextKey key;
        Color color;              // of the layout's glyphs in the label's own colour
        float pixelsPerUnit = 0;  // what it was laid out at
        Vec2 box{0, 0};
        float lastPixelsPerUnit = 0;  // the label's in the frame before
        bool built = false;
        TextLayout layout;
        int64_t frame = 0;
    };
    static TextKey KeyOf(const Text& text);
    // The label's layout, and the scale to draw it at: a label whose scale changes from frame to frame
    // (a pulse) keeps its layout and draws it scaled until its scale holds, and is then laid out again.
    const TextLayout& LayoutFor(const Text& text, float pixelsPerUnit, Vec2 boxPixels, float& scale);
    std::unordered_map<const Text*, CachedText> texts_;
    std::vector<Graphic*> graphics_;  // kept between frames
    int64_t frame_ = 0;
    int drawn_ = 0;
};

}  // namespace engine
