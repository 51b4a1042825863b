#pragma once
// A clickable control: put it on an object with a raycast target graphic (usually its Image).
// While pressed it shrinks to pressScale of its size; a click runs onClick's listeners in order.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
  public:
    /* SETTINGS (plain fields) */
    bool interactable = true;
    float pressScale = 0.95f;  // scale while held (1: no feedback)
    UiEvent<> onClick;

    bool IsInteractable() const;  // interactable, active and enabled, and its canvas groups allow it
    bool pressed() const { return pressed_; }
    void Press();  // runs onClick as a click would (when interactable)

    /* EVENTS */
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override;

  private:
    void Release();
    bool pressed_ = false;
    Vec3 restScale_{1};
};

}  // namespace engine
