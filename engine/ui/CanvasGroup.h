#pragma once
// Rendered alpha and input switches for a whole subtree: the alphas of nested groups multiply, and
// any group that is not interactable or does not block raycasts turns that off for everything below
// (until a group with ignoreParentGroups). Separate from the colours' own alpha.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
  public:
    /* SETTINGS (plain fields) */
    float alpha = 1.0f;               // multiplies the rendered alpha of every graphic below
    bool interactable = true;         // buttons and scroll views below accept input
    bool blocksRaycasts = true;       // graphics below can be hit by the pointer
    bool ignoreParentGroups = false;  // groups above this one do not count

    /* WHAT AN OBJECT INHERITS (enabled groups on it and its ancestors) */
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace engine
