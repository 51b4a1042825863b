#include "engine/render/TextMesh.h"

#include "engine/render/RenderList.h"

namespace engine {

void TextMesh::OnEnable() { RenderList<TextMesh>::Add(this); }
void TextMesh::OnDisable() { RenderList<TextMesh>::Remove(this); }
TextMesh::~TextMesh() { RenderList<TextMesh>::Remove(this); }

const TextLayout& TextMesh::layout() {
    if (text != cachedText_ || pixelSize != cachedPixelSize_ || fontStyle != cachedStyle_ ||
        alignment != cachedAlign_ || richText != cachedRich_) {
        TextLayoutSettings s;
        s.font = Fonts::Get(fontStyle);
        s.fontSize = static_cast<float>(pixelSize);
        s.color = color;
        s.horizontal = alignment;
        s.wrap = false;
        s.richText = richText;
        cached_ = TextLayout::Build(text, s);
        // Re-run with the measured box so that the lines align among themselves.
        s.box = cached_.size;
        cached_ = TextLayout::Build(text, s);
        cachedText_ = text;
        cachedPixelSize_ = pixelSize;
        cachedStyle_ = fontStyle;
        cachedAlign_ = alignment;
        cachedColor_ = color;
        cachedRich_ = richText;
    } else if (!(color == cachedColor_)) {  // a new colour (or a fade) keeps the layout
        cached_.SetLabelColor(color);
        cachedColor_ = color;
    }
    return cached_;
}

Vec2 TextMesh::anchorOffset() {
    Vec2 box = layout().size;
    int a = static_cast<int>(anchor);
    float fx = (a % 3) * 0.5f;         // left, centre, right
    float fy = 1.0f - (a / 3) * 0.5f;  // upper, middle, lower
    return {box.x * fx, box.y * fy};
}

}  // namespace engine
