/*
 * Gives a tile's renderers and its bottom particle effect one colour, skipping null renderers, and
 * reads the colour back from the first renderer alone.
 */
#include "game/gameplay/Block.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/PlatformJoker.h"

void Block::SetColor(const engine::Color& c) {
    for (engine::MeshRenderer* m : ma) {
        if (!m) continue;
        m->color = c;
        if (pj && pj->particleBottum) pj->particleBottum->main.startColor = c;
    }
}

engine::Color Block::GetColor() const {
    if (ma.empty() || !ma.front()) return engine::Color::Black();
    return ma.front()->color;
}
