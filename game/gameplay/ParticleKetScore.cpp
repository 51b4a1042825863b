/*
 * Starts a timed routine on enable that destroys the whole object, not just this component.
 */
#include "game/gameplay/ParticleKetScore.h"

#include "engine/core/GameObject.h"

void ParticleKetScore::OnEnable() { StartRoutine(DestroyLater()); }

engine::Routine ParticleKetScore::DestroyLater() {
    co_await engine::Seconds(kLifetime);
    engine::Destroy(gameObject());
}
