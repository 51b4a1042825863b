/*
 * Shrinks the object while it is held, restores its scale on release or disable, and runs onClick
 * when a click finds it interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(*gameObject());
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable() || pressed_) return;
    pressed_ = true;
    // Read anew at each press; without the pressed_ guard, a second press would save the shrunken
    // scale as the rest scale.
    restScale_ = transform().localScale();
    transform().SetLocalScale(restScale_ * pressScale);
}

void Button::OnPointerUp(PointerEventData&) { Release(); }

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnDisable() { Release(); }

void Button::Release() {
    if (!pressed_) return;
    pressed_ = false;
    transform().SetLocalScale(restScale_);
}

}  // namespace engine
