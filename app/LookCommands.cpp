#include "app/LookCommands.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/DriverCommands.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriverCommands.h"

using engine::DriverCommands;
using engine::DriverError;
using engine::Vec2;
using nlohmann::json;

namespace {

json Box(float x, float y, float w, float h) { return {{"x", x}, {"y", y}, {"width", w}, {"height", h}}; }

// A label laid out in its rect of `box` pixels as the renderer lays it out (shrunk as a best-fit
// label shrinks, cut as a label with an ellipsis is cut), and the box its glyphs cover, pixels from
// the rect's bottom-left.
bool InkBox(const engine::Text& text, float pixelsPerUnit, Vec2 box, Vec2& min, Vec2& max) {
    engine::TextLayoutSettings s;
    s.font = engine::Fonts::ByKey(text.font, false);
    s.bold = text.bold;
    s.italic = text.italic;
    s.box = box;
    s.wrap = text.wrap;
    s.richText = text.richText;
    s.lineSpacing = text.lineSpacing;
    const int a = static_cast<int>(text.alignment);
    s.horizontal = static_cast<engine::HorizontalAlign>(a % 3);
    s.vertical = static_cast<engine::VerticalAlign>(a / 3);
    const auto build = [&](int fontSize) {
        s.fontSize = static_cast<float>(fontSize) * pixelsPerUnit;
        return engine::TextLayout::Build(text.text, s);
    };
    engine::TextLayout layout = build(text.fontSize);
    const auto fits = [&](const engine::TextLayout& l) { return l.size.x <= box.x + 0.5f && l.size.y <= box.y + 0.5f; };
    if ((text.bestFit || text.ellipsis) && !fits(layout)) {
        int lo = text.bestFit ? std::min(text.minFontSize, text.fontSize) : text.fontSize, hi = text.fontSize;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (fits(build(mid)))
                lo = mid;
            else
                hi = mid - 1;
        }
        s.ellipsis = text.ellipsis;
        layout = build(lo);
    }
    if (layout.glyphs.empty()) return false;
    min = layout.glyphs.front().min;
    max = layout.glyphs.front().max;
    for (const engine::LaidOutGlyph& g : layout.glyphs) {
        min = glm::min(min, g.min);
        max = glm::max(max, g.max);
    }
    return true;
}

json TextBox(engine::Text& text, engine::RectTransform& rt) {
    const engine::Rect r = rt.screenRect();
    const float units = rt.rect().width;
    const float ppu = units > 0 ? r.width / units : 1;
    Vec2 min{0}, max{0};
    if (!InkBox(text, ppu, {r.width, r.height}, min, max)) return Box(r.x, r.y, 0, 0);
    return Box(r.x + min.x, r.y + min.y, max.x - min.x, max.y - min.y);
}

// The part of `box` inside `clip`; false when none of it is.
bool Clip(const engine::Rect& clip, json& box) {
    const float x0 = std::max(box["x"].get<float>(), clip.x), y0 = std::max(box["y"].get<float>(), clip.y);
    const float x1 = std::min(box["x"].get<float>() + box["width"].get<float>(), clip.x + clip.width);
    const float y1 = std::min(box["y"].get<float>() + box["height"].get<float>(), clip.y + clip.height);
    if (x1 <= x0 || y1 <= y0) return false;
    box = Box(x0, y0, x1 - x0, y1 - y0);
    return true;
}

constexpr float kUnseen = 0.02f;  // an alpha below which a text or a control's face is not seen

// What shows of each text and control: a mask (a scrolling list's viewport) clips what lies below
// it, and what it hides wholly is left out, as is what has faded out.
void Collect(engine::GameObject& o, json& out, engine::Rect clip) {
    if (!o.activeInHierarchy()) return;
    auto* rt = o.GetComponent<engine::RectTransform>();
    if (rt) {
        auto* mask = o.GetComponent<engine::RectMask>();
        if (mask && mask->isActiveAndEnabled()) {
            json own = Box(rt->screenRect().x, rt->screenRect().y, rt->screenRect().width, rt->screenRect().height);
            if (!Clip(clip, own)) return;
            clip = {own["x"].get<float>(), own["y"].get<float>(), own["width"].get<float>(), own["height"].get<float>()};
        }
        auto* text = o.GetComponent<engine::Text>();
        if (text && text->visible() && text->effectiveAlpha() > kUnseen &&
            !engine::Text::StripRichText(text->text).empty()) {
            json box = TextBox(*text, *rt);
            if (Clip(clip, box))
                out.push_back({{"path", o.transform().path()}, {"kind", "text"}, {"text", text->text}, {"box", box}});
        }
        auto* face = o.GetComponent<engine::Image>();
        if (o.GetComponent<engine::Button>() && (!face || face->effectiveAlpha() > kUnseen)) {
            const engine::Rect r = rt->screenRect();
            json box = Box(r.x, r.y, r.width, r.height);
            if (Clip(clip, box)) out.push_back({{"path", o.transform().path()}, {"kind", "control"}, {"box", box}});
        }
    }
    for (engine::Transform* child : o.transform().children())
        if (child->gameObject()) Collect(*child->gameObject(), out, clip);
}

}  // namespace

void LookCommands::Register() {
    DriverCommands::Register("uirects", [](const DriverCommands::Args& args) {
        engine::GameObject* root = engine::UiDriverCommands::FindAny(DriverCommands::Arg(args, 0, "PATH"));
        if (!root) throw DriverError("no object " + args[0]);
        json items = json::array();
        // Unclipped at the top: what leaves the screen is reported as it is.
        Collect(*root, items, {-1e6f, -1e6f, 2e6f, 2e6f});
        return json{{"items", items}, {"screen", {{"width", engine::Screen::width()}, {"height", engine::Screen::height()}}}};
    });
}
