/*
 * Opens and closes popups with coroutines and tweens, and answers the back key while a popup is
 * enabled. OnEnable starts ShowPopup and registers the back step; StartHidePopup sets closing_ and
 * starts HidePopup, which at its end destroys or deactivates the object; OnDisable removes the
 * back step. If there is a "Window" child it slides alone while the backdrop fades, otherwise the
 * whole popup slides. The tweens run unscaled and the waits in real seconds, so a stopped game
 * clock does not hold them up.
 */
#include "game/ui/shell/PopupUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/Tween.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"

using engine::Ease;
using engine::Tween;

namespace {

void SetLocalY(engine::Transform& t, float y) {
    engine::Vec3 p = t.localPosition();
    t.SetLocalPosition({p.x, y, p.z});
}

}  // namespace

/* ---- operations ---- */

void PopupUI::Close() {
    PlayButtonSound();
    if (Configuration::instance)
        Configuration::instance->SetCurrentLocation(LOCATION_NAME::POPUP_CLOSE, true);
    StartHidePopup();
}

void PopupUI::StartHidePopup() {
    // A second close while the first one plays (a double tap, the back key) would run the
    // popup's follow-up twice; the first close wins.
    if (closing_ || destroying() || !isActiveAndEnabled()) return;
    closing_ = true;
    // An opening still under way must not run on beside the closing, and opening() has to turn
    // false.
    StopRoutine(showRoutine_);
    showRoutine_ = 0;
    StartRoutine(HidePopup());
}

// The FADEIN branch lasts as long as its fade, but the slide branch ends after one frame while its
// tweens go on. So opening() turns false before a sliding popup has arrived.
engine::Routine PopupUI::ShowPopup() {
    engine::Transform* win = window();
    if (animate == PopUpAnimate::FADEIN) {
        if (win) win->gameObject()->SetActive(true);  // a closed FADEIN popup hid its window
        if (bg) Tween::FadeRendered(*bg, 1, kDuration).SetEase(Ease::Linear).SetUnscaled();
        co_await engine::RealSeconds(kDuration);
        co_await engine::NextFrame();
        co_return;
    }
    if (win) {
        if (bg) {
            bg->SetAlpha(0);
            Tween::FadeRendered(*bg, 1, kDuration).SetEase(Ease::Linear).SetUnscaled();
        }
        // A leftover tween from an earlier close would otherwise pull the window's y against the
        // new one.
        Tween::KillAll(win->gameObject());
        SetLocalY(*win, moveY_);
        Tween::LocalMoveY(*win, 0, kDuration).SetEase(Ease::OutExpo).SetUnscaled();
    } else {
        Tween::KillAll(gameObject());
        SetLocalY(transform(), moveY_);
        Tween::LocalMoveY(transform(), 0, kDuration).SetEase(Ease::OutExpo).SetUnscaled();
    }
    co_await engine::NextFrame();
}

engine::Routine PopupUI::HidePopup() {
    engine::Transform* win = window();
    if (animate == PopUpAnimate::FADEIN) {
        if (win) win->gameObject()->SetActive(false);
        if (bg) Tween::FadeRendered(*bg, 0, kDuration).SetEase(Ease::Linear).SetUnscaled();
    } else if (win) {
        if (bg) Tween::FadeRendered(*bg, 0, kDuration).SetEase(Ease::Linear).SetUnscaled();
        Tween::KillAll(win->gameObject());
        Tween::LocalMoveY(*win, moveY_, kDuration).SetEase(Ease::InExpo).SetUnscaled();
    } else {
        Tween::KillAll(gameObject());
        Tween::LocalMoveY(transform(), moveY_, kDuration).SetEase(Ease::InExpo).SetUnscaled();
    }
    // Waits as long as the tweens take, so the popup disappears only after its animation has
    // played.
    co_await engine::RealSeconds(kDuration);
    if (destroyOnClose)
        engine::Destroy(gameObject());
    else
        gameObject()->SetActive(false);
}

/* ---- state ---- */

bool PopupUI::opening() const { return engine::Routines::IsRunning(showRoutine_); }

// Null when no child has that name, which PopupLayout::Window gives to its card; callers then move
// the popup itself.
engine::Transform* PopupUI::window() const { return transform().Find("Window"); }

// Looks at direct children only. A popup that is still playing its close animation counts as
// shown, unlike in HasPopupInFront.
bool PopupUI::AnyShownUnder(const engine::Transform* root) {
    if (!root) return false;
    return std::any_of(root->children().begin(), root->children().end(), [](engine::Transform* child) {
        const PopupUI* popup = child->gameObject()->GetComponent<PopupUI>();
        return popup && popup->isActiveAndEnabled() && !popup->destroying();
    });
}

// In front means later among the same parent's children. Popups without a back step are passed
// over, since they could not take the key themselves.
bool PopupUI::HasPopupInFront() const {
    engine::Transform* parent = transform().parent();
    if (!parent) return false;
    const auto& siblings = parent->children();
    auto self = std::find(siblings.begin(), siblings.end(), &transform());
    if (self == siblings.end()) return false;
    return std::any_of(std::next(self), siblings.end(), [](engine::Transform* sibling) {
        const PopupUI* popup = sibling->gameObject()->GetComponent<PopupUI>();
        return popup && popup->backStep && popup->isActiveAndEnabled() && !popup->closing_ && !popup->destroying();
    });
}

/* ---- lifecycle ---- */

void PopupUI::OnEnable() {
    if (destroying()) return;  // a popup that removed itself at creation never opens
    closing_ = false;
    showRoutine_ = StartRoutine(ShowPopup());
    // A non-zero id means the step is already registered, so it is not added twice.
    if (backStep && !backStepId_) {
        engine::Ref<PopupUI> self(this);
        backStepId_ = Configuration::AddBackStep(*backStep, [self] {
            PopupUI* popup = self.get();
            // The state is tested when the key is pressed, not when the step is added. False
            // reports that this popup did nothing with the key.
            if (!popup || popup->closing_ || popup->destroying() || !popup->isActiveAndEnabled())
                return false;
            if (popup->backOnlyInFront && popup->HasPopupInFront()) return false;
            popup->OnBackKey();
            return true;
        });
    }
}

void PopupUI::OnDisable() {
    if (backStepId_) Configuration::RemoveBackStep(backStepId_);
    backStepId_ = 0;
    // A popup that is kept for reuse must be able to close again after its next opening.
    closing_ = false;
}

void PopupUI::PlayButtonSound() {
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
}
