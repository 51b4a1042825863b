#pragma once
// The base of every popup: a dimmed backdrop (`bg`) and, in front of it, a child "Window" that
// slides down into place (SLIDEDOWN) or shows at once (FADEIN) while the backdrop fades in. The
// opening sequence runs each time the popup becomes active; Close plays the closing sequence and
// then destroys the popup, or only deactivates it so that it can be shown again. A popup without a
// "Window" child slides as a whole and leaves its backdrop alone. Both sequences run in real time,
// so a popup opens and closes over a run whose time stands still.
//
// A popup that the back key may close names its place in the back key's order (`backStep`); it
// takes the key while it is active and not already closing. One that can open over any other popup
// and have any other open over it takes an early place and `backOnlyInFront`: it takes the key only
// while no popup the key closes is open in front of it, so each press closes the front-most one.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/Configuration.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

enum class PopUpAnimate { SLIDEDOWN = 0, FADEIN = 1 };

class PopupUI : public engine::Component {
  public:
    static constexpr float kDuration = 0.3f;  // seconds of every fade and slide

    /* LAYOUT FIELDS */
    PopUpAnimate animate = PopUpAnimate::SLIDEDOWN;
    engine::Image* bg = nullptr;       // the backdrop; its rendered alpha is faded
    bool destroyOnClose = true;        // false: only deactivated when closed
    std::optional<BackStep> backStep;  // none: the back key passes this popup by
    bool backOnlyInFront = false;      // passed by while a popup the key closes is open over it

    /* OPERATIONS */
    virtual void Close();         // button sound, location POPUP_CLOSE, then the closing sequence
    void StartHidePopup();        // the closing sequence alone (once; later calls are ignored)
    engine::Routine ShowPopup();  // the opening sequence
    engine::Routine HidePopup();  // the closing sequence, then destroy or deactivate

    /* STATE */
    bool opening() const;                      // the opening sequence is under way
    bool closing() const { return closing_; }  // the closing sequence is under way
    engine::Transform* window() const;         // the child "Window", or null
    bool HasPopupInFront() const;              // a later sibling is a popup the back key closes
    static bool AnyShownUnder(const engine::Transform* root);  // a popup is there, closing ones too
    float moveY() const { return moveY_; }     // where the window slides from and to

    /* LIFECYCLE (derived popups call these from their overrides) */
    void OnEnable() override;   // starts the opening sequence; takes the back key
    void OnDisable() override;  // gives the back key up

  protected:
    virtual void OnBackKey() { Close(); }  // what the back key does to this popup
    static void PlayButtonSound();

  private:
    float moveY_ = 820;
    bool closing_ = false;
    int backStepId_ = 0;
    engine::RoutineHandle showRoutine_ = 0;
};
