#pragma once
// Pointer events bound to callbacks, for scene code that wants a press, a click or a drag on any
// raycast target without writing a component (a carousel's drag begin and end, a tap on a card).
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    /* CALLBACKS (plain fields) */
    UiEvent<PointerEventData&> onPointerDown, onPointerUp, onPointerClick;
    UiEvent<PointerEventData&> onBeginDrag, onDrag, onEndDrag;
    bool passDragToParent = true;  // a drag also reaches the next drag handler above (a scroll view)

    void OnPointerDown(PointerEventData& d) override { onPointerDown.Invoke(d); }
    void OnPointerUp(PointerEventData& d) override { onPointerUp.Invoke(d); }
    void OnPointerClick(PointerEventData& d) override { onPointerClick.Invoke(d); }
    void OnBeginDrag(PointerEventData& d) override;
    void OnDrag(PointerEventData& d) override;
    void OnEndDrag(PointerEventData& d) override;
};

}  // namespace engine
