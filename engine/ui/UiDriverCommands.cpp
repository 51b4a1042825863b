/*
 * Provides the query and click driver commands. Both resolve their arguments to an object by path
 * and throw DriverError when that fails. Query then describes the object as JSON, while click aims
 * at the centre of its rect and goes through the event system, after checking that the object is
 * what a pointer would hit there. Registration has to run before either command can be used;
 * repeated calls do nothing.
 */
#include "engine/ui/UiDriverCommands.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/DriverCommands.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

nlohmann::json Vec(const Vec3& v) { return {v.x, v.y, v.z}; }

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        // Empty parts are dropped, so "/Menu//Play" gives Menu and Play, and "/" gives no words at
        // all.
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// Depth-first over the hierarchy below t, matching the path's words from `word` on.
GameObject* Match(Transform& t, const std::vector<std::string>& words, size_t word, bool activeOnly) {
    GameObject* o = t.gameObject();
    // FindAny returns early on an empty list, so words[word] is in range from the first call on.
    if (o->destroying() || (activeOnly && !o->activeInHierarchy()) || o->name != words[word]) return nullptr;
    if (word + 1 == words.size()) return o;
    // A dead end goes on to the next sibling: if two children are called Panel and the first has
    // no Play below it, the second is tried too.
    for (Transform* child : t.children())
        if (GameObject* found = Match(*child, words, word + 1, activeOnly)) return found;
    return nullptr;
}

GameObject* Search(Transform& t, const std::vector<std::string>& words, bool activeOnly, bool anywhere) {
    // The object itself is tried before its children, so within a branch a parent wins over a
    // descendant of the same name.
    if (GameObject* found = Match(t, words, 0, activeOnly)) return found;
    if (!anywhere) return nullptr;
    for (Transform* child : t.children())
        if (GameObject* found = Search(*child, words, activeOnly, anywhere)) return found;
    return nullptr;
}

// Never returns null: a missing path or object throws, so the command handlers can dereference the
// result directly.
GameObject* Required(const DriverCommands::Args& args) {
    std::string path = DriverCommands::RestOf(args, 0);
    if (path.empty()) throw DriverError("missing object path");
    GameObject* object = UiDriverCommands::FindAny(path);
    if (!object) throw DriverError("no object " + path);
    return object;
}

}  // namespace

GameObject* UiDriverCommands::FindAny(const std::string& path) {
    std::vector<std::string> words = Split(path);
    if (words.empty()) return nullptr;
    // A path with a slash starts at a root object (like GameObject::Find); a bare name is looked
    // for anywhere. A leading slash forces the root.
    bool anywhere = path.find('/') == std::string::npos;
    // Active objects are tried under all roots first; an inactive one is found only when no active
    // one matches. Objects being destroyed match in neither pass.
    for (bool activeOnly : {true, false}) {
        std::vector<GameObject*> roots = World::roots();
        for (GameObject* root : roots)
            if (GameObject* found = Search(root->transform(), words, activeOnly, anywhere)) return found;
    }
    return nullptr;
}

nlohmann::json UiDriverCommands::Describe(GameObject& o) {
    nlohmann::json out;
    Transform& t = o.transform();
    out["path"] = t.path();
    out["name"] = o.name;
    out["tag"] = o.tag;
    out["active"] = o.activeInHierarchy();
    out["activeSelf"] = o.activeSelf();
    out["position"] = Vec(t.position());
    out["localPosition"] = Vec(t.localPosition());
    out["localScale"] = Vec(t.localScale());
    nlohmann::json components = nlohmann::json::array();
    for (auto& c : o.components())
        if (!c->destroying()) components.push_back(c->typeName());
    out["components"] = components;

    // The screen values are given only for a rect under a canvas; for other objects these keys are
    // absent. screenRect also brings the layout up to date, so it has to come before the position
    // is read again.
    if (auto* rt = o.GetComponent<RectTransform>(); rt && o.GetComponentInParent<Canvas>()) {
        Rect r = rt->screenRect();
        out["rect"] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
        Vec2 a = rt->anchoredPosition();
        out["anchoredPosition"] = {a.x, a.y};
        out["position"] = Vec(t.position());  // after the layout above
        float alpha = CanvasGroup::AlphaAt(o);
        if (auto* g = o.GetComponent<Graphic>()) {
            // The graphic's own effective alpha replaces the group value, which stands only for
            // objects without a graphic.
            alpha = g->effectiveAlpha();
            out["color"] = g->color.ToHex();
        }
        out["alpha"] = alpha;
        // Tells only whether the object is active and not fully transparent; its place on the
        // screen and any masks are not looked at here.
        out["visible"] = o.activeInHierarchy() && alpha > 0.0f;
    }
    if (auto* text = o.GetComponent<Text>()) out["text"] = text->text;
    // The raw field, which can lie outside 0..1, not the clamped value.
    if (auto* image = o.GetComponent<Image>()) out["fill"] = image->fillAmount;
    if (auto* button = o.GetComponent<Button>()) out["interactable"] = button->IsInteractable();
    return out;
}

nlohmann::json UiDriverCommands::ClickObject(GameObject& o) {
    std::string path = o.transform().path();
    if (!o.activeInHierarchy()) throw DriverError("object is inactive: " + path);
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt || !o.GetComponentInParent<Canvas>()) throw DriverError("not a UI object: " + path);
    Vec2 centre = rt->screenRect().center();
    // Looks at what is in front before clicking, so a covered object gives an error naming what
    // covers it and the click does not land on something else.
    GameObject* hit = EventSystem::Raycast(centre);
    if (!hit) throw DriverError("nothing to click at the centre of " + path);
    // A label without a raycast target of its own is clicked through the control around it.
    bool ownTarget = false;
    for (Graphic* g : o.GetComponents<Graphic>()) ownTarget = ownTarget || g->Raycastable();
    // A hit on a descendant counts, such as an icon inside a button. A hit on an ancestor counts
    // only if none of the object's own graphics can take the pointer.
    bool inside = hit->transform().IsChildOf(&o.transform()) ||
                  (!ownTarget && o.transform().IsChildOf(&hit->transform()));
    if (!inside) throw DriverError(path + " is covered by " + hit->transform().path());
    EventSystem* system = EventSystem::Ensure();
    bool clicked = system->Click(centre);
    // A click that the event system turns down is reported as false and does not throw.
    return {{"clicked", clicked}, {"x", centre.x}, {"y", centre.y}};
}

void UiDriverCommands::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    DriverCommands::Register("query",
                             [](const DriverCommands::Args& args) { return Describe(*Required(args)); });
    DriverCommands::Register("click",
                             [](const DriverCommands::Args& args) { return ClickObject(*Required(args)); });
}

}  // namespace engine
