#pragma once
// The UI canvases as batch geometry (CPU only): every visible graphic back to front, images as plain,
// sliced or filled rectangles, texts laid out in their rects (layouts cached per label), each clipped
// to the masks above it by a scissor rectangle.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/gl/Batch.h"
#include "engine/text/TextLayout.h"

namespace engine {

class Text;

class UiPass {
  public:
    void Add(Batch& batch, int width, int height);
    int graphicsDrawn() const { return drawn_; }

  private:
    struct CachedText {
        std::string key;
        TextLayout layout;
        int64_t frame = 0;
    };
    const TextLayout& LayoutFor(const Text& text, float pixelsPerUnit, Vec2 boxPixels);
    std::unordered_map<const Text*, CachedText> texts_;
    int64_t frame_ = 0;
    int drawn_ = 0;
};

}  // namespace engine
