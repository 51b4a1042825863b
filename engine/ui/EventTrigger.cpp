/*
 * Runs the trigger's own drag callbacks first, then hands the same event to the nearest handler
 * above when passDragToParent is set.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

template <typename H>
H* Above(Component* self) {
    // Starts at the parent because FindHandler also looks at the object it is given and could
    // return this trigger, which would then call itself endlessly.
    Transform* parent = self->transform().parent();
    return parent ? EventSystem::FindHandler<H>(parent->gameObject()) : nullptr;
}

}  // namespace

void EventTrigger::OnBeginDrag(PointerEventData& d) {
    onBeginDrag.Invoke(d);
    if (passDragToParent)
        if (auto* h = Above<IBeginDragHandler>(this)) h->OnBeginDrag(d);
}

void EventTrigger::OnDrag(PointerEventData& d) {
    onDrag.Invoke(d);
    if (passDragToParent)
        if (auto* h = Above<IDragHandler>(this)) h->OnDrag(d);
}

void EventTrigger::OnEndDrag(PointerEventData& d) {
    onEndDrag.Invoke(d);
    if (passDragToParent)
        if (auto* h = Above<IEndDragHandler>(this)) h->OnEndDrag(d);
}

}  // namespace engine
