/*
 * Turns the UI graphics of the current frame into batch geometry. Add walks the collected graphics
 * in order, skips what would not show, sets the mask scissor, and sends images as pictures and
 * labels as laid-out text. Labels go through LayoutFor, which keeps one layout per Text object and
 * rebuilds it when an input other than colour differs or a new scale has held for two frames. The
 * frame counter stamps the labels in use, and old entries are dropped by that stamp. Without the
 * UI headers, Add draws nothing.
 */
#include "engine/render/gl/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/gl/Geometry.h"
#include "engine/text/Fonts.h"

#if __has_include("engine/ui/Canvas.h")
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#define VELMORA_HAS_UI 1
#endif

namespace engine {

#ifdef VELMORA_HAS_UI
namespace {

// The intersection of the screen rects of every enabled mask above the object (itself excluded).
bool MaskScissor(const GameObject& object, ScissorRect& out) {
    bool any = false;
    // Starts far wider than a screen yet within int range, so the first mask sets the bounds and
    // the casts below hold.
    float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        RectMask* mask = go->GetComponent<RectMask>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        Rect r = rt->screenRect();
        x0 = std::max(x0, r.x), y0 = std::max(y0, r.y);
        x1 = std::min(x1, r.x + r.width), y1 = std::min(y1, r.y + r.height);
        any = true;
    }
    if (!any) return false;
    // Rounds outwards so partly covered edge pixels stay: 10.4 to 20.2 becomes x 10 and width 11.
    // Masks that don't overlap give a size of 0, which Add skips.
    out.x = static_cast<int>(std::floor(x0));
    out.y = static_cast<int>(std::floor(y0));
    out.width = std::max(0, static_cast<int>(std::ceil(x1)) - out.x);
    out.height = std::max(0, static_cast<int>(std::ceil(y1)) - out.y);
    return true;
}

// Relies on TextAnchor counting three columns per row, in the same order as the two align enums: 5
// gives column 2, row 1.
void Alignment(TextAnchor a, HorizontalAlign& h, VerticalAlign& v) {
    int i = static_cast<int>(a);
    h = static_cast<HorizontalAlign>(i % 3);
    v = static_cast<VerticalAlign>(i / 3);
}

}  // namespace

UiPass::TextKey UiPass::KeyOf(const Text& text) {
    // Whole millionths, so 1.2 is compared as 1200000.
    auto millionths = [](float v) { return static_cast<int64_t>(std::llround(static_cast<double>(v) * 1e6)); };
    TextKey key;
    key.fontSize = text.fontSize;
    // Without best fit the minimum size has no effect, so changing it then must not rebuild the
    // layout.
    key.minFontSize = text.bestFit ? text.minFontSize : 0;
    key.alignment = static_cast<int>(text.alignment);
    key.lineSpacing = millionths(text.lineSpacing);
    key.bold = text.bold;
    key.italic = text.italic;
    key.richText = text.richText;
    key.wrap = text.wrap;
    key.bestFit = text.bestFit;
    key.ellipsis = text.ellipsis;
    return key;
}

const TextLayout& UiPass::LayoutFor(const Text& text, float pixelsPerUnit, Vec2 box, float& scale) {
    // Creates an empty entry on a label's first use. The stamp keeps it from being dropped, and
    // the map doesn't move its elements, so the returned reference survives later insertions until
    // the entry is erased.
    CachedText& cached = texts_[&text];
    cached.frame = frame_;
    const float previousPixelsPerUnit = cached.lastPixelsPerUnit;
    cached.lastPixelsPerUnit = pixelsPerUnit;
    const TextKey key = KeyOf(text);
    const Color color = text.color.WithAlpha(1);  // the graphic's alpha is applied when it is drawn
    // Laid out at 2 pixels per unit and now at 2.2, the label is drawn 1.1 times larger. A new
    // entry holds 0 here, and scale 0 forces a build.
    scale = pixelsPerUnit == cached.pixelsPerUnit ? 1
            : cached.pixelsPerUnit > 0            ? pixelsPerUnit / cached.pixelsPerUnit
                                                  : 0;
    if (std::abs(scale - 1) < 1e-6f) scale = 1;  // rounding, not a change of scale
    // The box in the layout's pixels, to a hundredth of a pixel: the label is only scaled.
    const bool sameBox =
        std::abs(box.x - cached.box.x * scale) < 0.01f && std::abs(box.y - cached.box.y * scale) < 0.01f;
    // At 2, then 2.2, the old layout is drawn scaled; a second frame at 2.2 counts as settled and
    // lays it out anew, so the glyphs match their final size once it holds.
    const bool settled = scale != 1 && pixelsPerUnit == previousPixelsPerUnit;
    if (cached.built && scale > 0 && sameBox && !settled && cached.key == key && cached.text == text.text &&
        cached.font == text.font) {
        // Colour is left out of the tests above, so a fade only recolours the glyphs.
        if (!(cached.color == color)) {
            cached.layout.SetLabelColor(color);
            cached.color = color;
        }
        return cached.layout;
    }
    scale = 1;
    cached.key = key;
    cached.color = color;
    cached.pixelsPerUnit = pixelsPerUnit;
    cached.box = box;
    cached.text = text.text;
    cached.font = text.font;
    cached.built = true;
    TextLayoutSettings s;
    s.font = Fonts::ByKey(text.font, false);
    s.bold = text.bold;
    s.italic = text.italic;
    s.color = color;
    s.box = box;
    s.wrap = text.wrap;
    s.richText = text.richText;
    s.lineSpacing = text.lineSpacing;
    Alignment(text.alignment, s.horizontal, s.vertical);
    s.fontSize = text.fontSize * pixelsPerUnit;
    cached.layout = TextLayout::Build(text.text, s);
    auto fits = [&](const TextLayout& l) { return l.size.x <= box.x + 0.5f && l.size.y <= box.y + 0.5f; };
    if (fits(cached.layout) || !(text.bestFit || text.ellipsis)) return cached.layout;
    if (text.bestFit) {
        // The largest size from fontSize down to minFontSize at which the text fits the rect.
        int lo = std::min(text.minFontSize, text.fontSize), hi = text.fontSize;
        while (lo < hi) {
            // Rounds up so that lo = mid advances: with 16 and 17 left, mid is 17, where rounding
            // down would repeat 16 for ever.
            int mid = (lo + hi + 1) / 2;
            s.fontSize = mid * pixelsPerUnit;
            if (fits(TextLayout::Build(text.text, s)))
                lo = mid;
            else
                hi = mid - 1;
        }
        // The last size tried may be one that did not fit, so lo is put back; if none fitted, it
        // is the minimum.
        s.fontSize = lo * pixelsPerUnit;
    }
    s.ellipsis = text.ellipsis;  // what is still too wide at the smallest size is cut
    cached.layout = TextLayout::Build(text.text, s);
    return cached.layout;
}

void UiPass::Add(Batch& batch, int /*width*/, int /*height*/) {
    ++frame_;
    drawn_ = 0;
    Canvas::CollectAllGraphics(graphics_);
    for (Graphic* g : graphics_) {
        if (!g->visible()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        float alpha = g->effectiveAlpha();
        if (alpha <= 0.001f) continue;
        Vec3 corners[4];
        rt->GetWorldCorners(corners);
        for (auto& c : corners) c.z = 0;
        ScissorRect scissor;
        bool clipped = MaskScissor(*g->gameObject(), scissor);
        if (clipped && (scissor.width <= 0 || scissor.height <= 0)) continue;
        batch.SetScissor(clipped, scissor);
        Rect local = rt->rect();
        // Edge vectors from corner 0: corner 3 lies along the width and corner 1 along the height,
        // so lengths hold for a rotated rect too.
        Vec3 ex = corners[3] - corners[0], ey = corners[1] - corners[0];
        // A rect 200 units wide that spans 300 pixels gives 1.5; a zero-width rect falls back to
        // the canvas scale, then to 1.
        float pixelsPerUnit = local.width > 0 ? glm::length(ex) / local.width
                              : g->canvas()   ? g->canvas()->scaleFactor()
                                              : 1.0f;
        if (auto* image = dynamic_cast<Image*>(g)) {
            geometry::Picture p;
            p.sprite = image->sprite.get();
            p.color = image->color.WithAlpha(alpha);
            // A filled image keeps the sprite's border, so a bar with round ends stays round.
            p.sliced = image->type == Image::Type::Sliced || image->type == Image::Type::Filled;
            p.borderScale = pixelsPerUnit;
            if (image->type == Image::Type::Filled) {
                p.fill = image->fillMethod == Image::FillMethod::Horizontal ? geometry::Fill::Horizontal
                         : image->fillMethod == Image::FillMethod::Vertical ? geometry::Fill::Vertical
                                                                            : geometry::Fill::Radial360;
                p.amount = image->clampedFill();
                p.origin = image->fillOrigin;
                p.clockwise = image->fillClockwise;
                if (p.amount <= 0) continue;
            }
            Vec3 drawn[4] = {corners[0], corners[1], corners[2], corners[3]};
            if (image->preserveAspect && p.sprite && p.sprite->texture) {
                // A square sprite in a 200 x 100 rect has want 1 against 2, so sx is 0.5 and o
                // moves in by 50 pixels: a centred 100 x 100 picture.
                Vec4 r = p.sprite->pixelRect();
                float want = r.z / std::max(r.w, 1.0f);
                float w = glm::length(ex), h = glm::length(ey);
                if (w > 0 && h > 0) {
                    float sx = 1, sy = 1;
                    if (w / h > want)
                        sx = want * h / w;
                    else
                        sy = (w / want) / h;
                    Vec3 o = corners[0] + ex * (1 - sx) * 0.5f + ey * (1 - sy) * 0.5f;
                    drawn[0] = o, drawn[1] = o + ey * sy, drawn[2] = o + ex * sx + ey * sy,
                    drawn[3] = o + ex * sx;
                }
            }
            geometry::AddPicture(batch, drawn, p);
            ++drawn_;
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            if (text->text.empty()) continue;
            float w = glm::length(ex), h = glm::length(ey);
            float scale = 1;
            const TextLayout& layout = LayoutFor(*text, pixelsPerUnit, {w, h}, scale);
            // Unit axes of the label; a zero-length edge takes the screen's axis rather than
            // dividing by zero.
            Vec3 right = w > 0 ? ex / w : Vec3(1, 0, 0), up = h > 0 ? ey / h : Vec3(0, 1, 0);
            // Whole pixels only for a label drawn at its laid-out scale, along the screen's axes.
            const bool snap = scale == 1 && std::abs(right.y) < 1e-4f && std::abs(up.x) < 1e-4f;
            if (text->outlineWidth > 0 && text->outlineColor.a > 0) {
                // The outline: the glyphs drawn in its colour at eight offsets around their place.
                const float r = text->outlineWidth * pixelsPerUnit;
                const Color tint = text->outlineColor;
                // The steps are 45 degrees apart. These copies are added before the label itself,
                // so it is drawn over them.
                for (int k = 0; k < 8; ++k) {
                    const float a = static_cast<float>(k) * 0.7853982f;
                    const Vec3 offset = right * (std::cos(a) * r) + up * (std::sin(a) * r);
                    geometry::AddText(batch, layout, corners[0] + offset, right * scale, up * scale, alpha,
                                      false, &tint, scale);
                }
            }
            geometry::AddText(batch, layout, corners[0], right * scale, up * scale, alpha, snap, nullptr,
                              scale);
            ++drawn_;
        }
    }
    // Ends clipping, so geometry added afterwards isn't cut by the last graphic's masks.
    batch.SetScissor(false);
    // Forget the layouts of labels not drawn for a while.
    if (frame_ % 120 == 0)
        for (auto it = texts_.begin(); it != texts_.end();)
            it = frame_ - it->second.frame > 120 ? texts_.erase(it) : std::next(it);
}

#else

void UiPass::Add(Batch&, int, int) { drawn_ = 0; }
const TextLayout& UiPass::LayoutFor(const Text&, float, Vec2, float& scale) {
    scale = 1;
    // Static, so the returned reference stays valid after the call.
    static TextLayout empty;
    return empty;
}

#endif

}  // namespace engine
