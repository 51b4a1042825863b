#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Visits the enabled groups from the object upwards until one ignores its parents; stops when the
// visitor returns false.
template <typename Visit>
void Walk(const GameObject& object, Visit visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& here = *t->gameObject();
        if (!here.GetComponent<CanvasGroup>()) continue;  // the cached lookup: most objects have none
        bool stop = false;
        for (auto& c : here.components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || c->destroying() || !g->enabled()) continue;
            if (!visit(*g)) return;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject& object) {
    float a = 1.0f;
    Walk(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool yes = true;
    Walk(object, [&](const CanvasGroup& g) { return yes = g.interactable; });
    return yes;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool yes = true;
    Walk(object, [&](const CanvasGroup& g) { return yes = g.blocksRaycasts; });
    return yes;
}

}  // namespace engine
