#pragma once
// Sends the pointer's presses, releases, clicks and drags to UI objects. It is a component on a
// persistent object "EventSystem" that the first Canvas creates (Ensure); its Update reads
// engine::Input once per frame, before the Update of objects created after it.
//
// Hit-testing: the front-most raycast target under the pointer wins. Front-most is the last in draw
// order: canvases by ascending sortOrder (then scene order), and inside a canvas later siblings and
// deeper children. Skipped: inactive objects, disabled graphics, graphics with raycastTarget off,
// graphics under a CanvasGroup with blocksRaycasts off, and points clipped away by a RectMask.
// Graphics under a non-interactable Button or CanvasGroup still block: the press goes nowhere.
//
// Clicks fire on release over the object that took the press, unless the pointer moved past the
// drag threshold onto something draggable (a scroll view), which then takes the gesture. The app
// going to the background cancels the gesture: the press and the drag end, and nothing is clicked.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

class EventSystem : public Component {
  public:
    static EventSystem* current();  // the live event system, or null
    static EventSystem* Ensure();   // the live one, created when missing (persistent)

    /* SETTINGS */
    float dragThreshold = 10.0f;  // pixels (times Screen::dpiScale)
    bool readInput = true;        // Update reads engine::Input

    /* HIT-TESTING (lays out every canvas first) */
    static std::vector<Graphic*> RaycastAll(Vec2 pixels);  // hits, front-most first
    static GameObject* Raycast(Vec2 pixels);               // the front-most hit's object, or null

    /* POINTER (called by Update from Input; the driver may call them directly) */
    void PointerDown(Vec2 pixels);
    void PointerMove(Vec2 pixels);
    void PointerUp(Vec2 pixels);
    bool Click(Vec2 pixels);  // down and up at one point; true when a click handler ran
    bool pointerHeld() const { return held_; }
    const PointerEventData& pointer() const { return data_; }

    /* HANDLER LOOKUP: the nearest active and enabled handler of type H from the object upwards */
    template <typename H>
    static H* FindHandler(GameObject* from, GameObject** owner = nullptr);

    /* LIFECYCLE */
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;  // to the background: the gesture is cancelled
    void Update() override;

  private:
    void Cancel();  // ends a gesture without a click (disabled mid-press, the app sent away)
    PointerEventData data_;
    bool held_ = false;
    bool lastClickHandled_ = false;
};

template <typename H>
H* EventSystem::FindHandler(GameObject* from, GameObject** owner) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        GameObject* o = t->gameObject();
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) {
                if (owner) *owner = o;
                return h;
            }
        }
    }
    if (owner) *owner = nullptr;
    return nullptr;
}

}  // namespace engine
