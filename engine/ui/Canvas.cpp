#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriverCommands.h"

namespace engine {
namespace {

std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

void Forget(Canvas* canvas) {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), canvas), list.end());
}

// parentSize is the rect size of t's parent (0 without a RectTransform there), handed down so each
// object's size is worked out once instead of up the whole chain for every child.
// own is t's RectTransform (or null); a child of a rect is never a root canvas.
// Inactive subtrees are left as they are: nothing draws or hits them, and every read of a rect
// (EnsureLayout) brings its own chain up to date first.
void LayoutBelow(Transform& t, RectTransform* own, Vec2 parentSize) {
    GameObject* object = t.gameObject();
    if (auto* group = object->GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled())
        group->Arrange();
    const Vec2 size = own ? own->SizeIn(parentSize) : Vec2(0);
    const Vec2 pivot = own ? own->pivot : Vec2(0.5f);
    for (Transform* child : t.children()) {
        if (!child->gameObject()->activeInHierarchy()) continue;
        auto* rt = child->gameObject()->GetComponent<RectTransform>();
        if (rt && own)
            rt->SyncInside(size, pivot);
        else if (rt)
            rt->SyncWithParent(size, pivot);
        LayoutBelow(*child, rt, size);
    }
}

// A nested canvas is skipped: it is drawn in its own turn, by its own sort order.
void Collect(const Transform& t, std::vector<Graphic*>& out, bool top) {
    GameObject* object = t.gameObject();
    if (!object->activeInHierarchy()) return;
    if (!top && object->GetComponent<Canvas>()) return;
    for (auto& c : object->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !c->destroying() && g->enabled()) out.push_back(g);
    for (Transform* child : t.children()) Collect(*child, out, false);
}

// Position of a root object among the roots, so canvases of equal sort order keep scene order.
int RootIndex(const Canvas* canvas) {
    const Transform* t = &canvas->gameObject()->transform();
    while (t->parent()) t = t->parent();
    auto& roots = World::roots();
    auto it = std::find(roots.begin(), roots.end(), t->gameObject());
    return static_cast<int>(it - roots.begin());
}

}  // namespace

float Canvas::scaleFactor() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    bool byHeight = match == Match::Height ||
                    (match == Match::Auto && w / h > referenceResolution.x / referenceResolution.y);
    return byHeight ? h / referenceResolution.y : w / referenceResolution.x;
}

Vec2 Canvas::canvasSize() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

void Canvas::ApplyScreen() {
    Transform* parent = transform().parent();
    if (parent && parent->gameObject()->GetComponent<RectTransform>()) return;  // nested: laid out as a child
    // Written only when the screen changed: every write makes the world matrices below stale.
    const float s = scaleFactor();
    const Vec3 centre(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f);
    const Quat upright(1, 0, 0, 0);
    Transform& t = transform();
    if (t.localPosition() != centre) t.SetLocalPosition(centre);
    if (t.localScale() != Vec3(s)) t.SetLocalScale(Vec3(s));
    if (t.localRotation() != upright) t.SetLocalRotation(upright);
    if (auto* rt = GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.5f);
        rt->sizeDelta = canvasSize();
    }
}

void Canvas::UpdateLayout() {
    ApplyScreen();
    LayoutBelow(transform(), GetComponent<RectTransform>(), RectTransform::ParentSize(*gameObject()));
}

std::vector<Canvas*> Canvas::AllSorted() {
    std::vector<Canvas*> out;
    SortedInto(out);
    return out;
}

// Stable by sort order, then scene order: an insertion sort, which needs no room of its own.
void Canvas::SortedInto(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Enabled())
        if (c->isActiveAndEnabled()) out.push_back(c);
    auto before = [](Canvas* a, Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return RootIndex(a) < RootIndex(b);
    };
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const { Collect(transform(), out, true); }

std::vector<Graphic*> Canvas::AllGraphics() {
    std::vector<Graphic*> out;
    CollectAllGraphics(out);
    return out;
}

void Canvas::CollectAllGraphics(std::vector<Graphic*>& out) {
    static std::vector<Canvas*> canvases;  // kept between frames
    SortedInto(canvases);
    out.clear();
    for (Canvas* c : canvases) c->CollectGraphics(out);
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    EventSystem::Ensure();
    UiDriverCommands::Register();
}

void Canvas::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
    UpdateLayout();
}

void Canvas::OnDisable() { Forget(this); }

void Canvas::OnDestroy() { Forget(this); }

}  // namespace engine
