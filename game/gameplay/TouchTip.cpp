/*
 * Each enabling starts the graphics from transparent and launches one timed routine, which ends by
 * destroying the object that runs it.
 */
#include "game/gameplay/TouchTip.h"

#include "engine/core/GameObject.h"
#include "engine/fx/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/gameplay/UIController.h"

void TouchTip::OnEnable() {
    for (engine::Graphic* g : {overlay, title, text}) {
        if (!g) continue;
        g->SetAlpha(0);
        engine::Tween::FadeRendered(*g, 1, kFade);
    }
    StartRoutine(ShowResults());
}

engine::Routine TouchTip::ShowResults() {
    co_await engine::Seconds(kShow);
    // Looked up only after the wait, since the scene's UI can go away in the meantime.
    if (UIController::ui && UIController::ui->gameover) UIController::ui->gameover->SetActive(true);
    engine::Destroy(gameObject());
}
