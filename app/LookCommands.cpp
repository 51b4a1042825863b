#include "app/LookCommands.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/DriverCommands.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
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

void Collect(engine::GameObject& o, json& out) {
    if (!o.activeInHierarchy()) return;
    auto* rt = o.GetComponent<engine::RectTransform>();
    if (rt) {
        auto* text = o.GetComponent<engine::Text>();
        if (text && text->visible() && !engine::Text::StripRichText(text->text).empty())
            out.push_back({{"path", o.transform().path()}, {"kind", "text"}, {"text", text->text},
                           {"box", TextBox(*text, *rt)}});
        if (o.GetComponent<engine::Button>()) {
            const engine::Rect r = rt->screenRect();
            out.push_back({{"path", o.transform().path()}, {"kind", "control"},
                           {"box", Box(r.x, r.y, r.width, r.height)}});
        }
    }
    for (engine::Transform* child : o.transform().children())
        if (child->gameObject()) Collect(*child->gameObject(), out);
}

}  // namespace

void LookCommands::Register() {
    DriverCommands::Register("uirects", [](const DriverCommands::Args& args) {
        engine::GameObject* root = engine::UiDriverCommands::FindAny(DriverCommands::Arg(args, 0, "PATH"));
        if (!root) throw DriverError("no object " + args[0]);
        json items = json::array();
        Collect(*root, items);
        return json{{"items", items}, {"screen", {{"width", engine::Screen::width()}, {"height", engine::Screen::height()}}}};
    });
}
