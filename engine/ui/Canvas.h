#pragma once
// The root of a screen UI. Put it on a root object together with a RectTransform; everything below
// is laid out in canvas units and drawn over the 3D scene, canvases in ascending sortOrder.
//
// Scaling: the reference resolution is 720 x 1280, and the whole of it is always on the screen. On
// a window narrower than that (width / height <= 720 / 1280) the canvas matches the width (720 units
// wide, taller than 1280); on a wider one it matches the height (1280 units high, wider than 720).
// The canvas' Transform is set so that one canvas unit is
// scaleFactor() pixels and world space is screen pixels from the bottom-left: localPosition = the
// screen centre, localScale = scaleFactor().
//
// The first canvas that wakes up also creates the persistent "EventSystem" object and registers the
// UI driver commands (see EventSystem, UiDriverCommands).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic;
class RectTransform;

class Canvas : public Component {
  public:
    enum class Match { Auto, Width, Height };  // Auto: width on narrow windows, height on wide ones

    /* SETTINGS (plain fields) */
    Vec2 referenceResolution{720.0f, 1280.0f};
    Match match = Match::Auto;
    int sortOrder = 0;  // higher is drawn later (in front) and hit first

    /* COMPUTED FROM Screen */
    float scaleFactor() const;  // pixels per canvas unit
    Vec2 canvasSize() const;    // the canvas in canvas units
    void ApplyScreen();         // puts its own Transform and RectTransform on the screen
    void UpdateLayout();        // ApplyScreen, layout groups, and every RectTransform below

    /* DRAW ORDER (what the renderer and the event system walk) */
    static std::vector<Canvas*> AllSorted();  // enabled canvases on active objects, back to front
    void CollectGraphics(std::vector<Graphic*>& out) const;  // active, enabled graphics, back to front
    static std::vector<Graphic*> AllGraphics();              // every canvas' graphics, back to front
    static void CollectAllGraphics(std::vector<Graphic*>& out);  // the same into kept room (replaced)

    /* LIFECYCLE */
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override { UpdateLayout(); }

  private:
    static void SortedInto(std::vector<Canvas*>& out);  // AllSorted into kept room
};

}  // namespace engine
