#pragma once
// One tile of the track: its root object and the parts of it that the run changes. The track owns
// every Block for the life of the scene.
#include <vector>

#include "engine/core/Color.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class PlatformJoker;
class LineBreak;
class HitShadowAnim;

class Block {
  public:
    engine::GameObject* obj = nullptr;          // the root; real tiles are named "0", "1", ...
    engine::GameObject* sq = nullptr;           // child "Square": visible tile and its trigger
    std::vector<engine::MeshRenderer*> ma;      // the renderers recoloured with the tile
    PlatformJoker* pj = nullptr;                // motion component on obj
    engine::Animator* anim = nullptr;           // "Square/Perfect": the centre mark
    engine::GameObject* perfect = nullptr;      // the "Perfect" mark's object
    engine::ParticleSystem* ps = nullptr;       // "Square/PS": the perfect-streak sparkle
    LineBreak* text = nullptr;                  // child "Text"
    engine::SpriteRenderer* topFire = nullptr;  // "Square/TOP-FIRE", when the model has one
    HitShadowAnim* hitShadow = nullptr;         // "Square/HitShadow"

    void SetColor(const engine::Color& c);  // every material, and the start colour of the bottom effect
    engine::Color GetColor() const;         // the first material's colour, or opaque black
};
