/*
 * The routine starts in OnEnable, so each new activation gets its own countdown.
 */
#include "game/gameplay/DestroyLine.h"

#include "engine/core/GameObject.h"

void DestroyLine::OnEnable() { StartRoutine(HideLater()); }

engine::Routine DestroyLine::HideLater() {
    co_await engine::Seconds(time);
    gameObject()->SetActive(false);
}
