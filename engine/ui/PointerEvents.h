#pragma once
// What the event system tells components about the pointer. A component receives an event by
// deriving from the matching handler; the event goes to the nearest object, from the hit graphic
// upwards, that has an active and enabled handler for it.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vec2 position{0, 0};                 // pixels from the bottom-left
    Vec2 pressPosition{0, 0};            // where the pointer went down
    Vec2 delta{0, 0};                    // movement since the last event, pixels
    GameObject* pointerEnter = nullptr;  // the front-most raycast target under the pointer
    GameObject* pointerPress = nullptr;  // the object that took the press
    GameObject* pointerDrag = nullptr;   // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    double clickTime = 0;  // unscaled time of the press
};

/* HANDLERS */
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;  // to the object that took the press
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;  // released over the pressed object, no drag
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;  // at the press
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;  // moved past the drag threshold
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
