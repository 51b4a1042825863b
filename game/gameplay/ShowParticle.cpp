/*
 * Looks up a particle system when none is set, then plays it; without one, enabling does nothing.
 */
#include "game/gameplay/ShowParticle.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"

void ShowParticle::OnEnable() {
    if (!particle) particle = GetComponent<engine::ParticleSystem>();
    if (particle) particle->Play();
}
