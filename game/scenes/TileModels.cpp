/*
 * Builds one track tile as a tree of objects from a theme's data. Build makes the root with its
 * motion and colour index, then the Square, and passes these to the helpers that add the look,
 * centre mark, sparkle, centre line and label. What hangs under Square inherits the tile's scale,
 * while what hangs under the root keeps plain units. Parts shown only at certain moments are
 * created inactive. BuilderFor wraps Build so that a caller can make further tiles without holding
 * the theme, and the two curves shape the tile's movement.
 */
#include "game/scenes/TileModels.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/AnimationClip.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/gameplay/CheckCenter.h"
#include "game/gameplay/GAMETAG.h"
#include "game/gameplay/HitShadowAnim.h"
#include "game/gameplay/LineBreak.h"
#include "game/gameplay/PlatformJoker.h"
#include "game/gameplay/indexColor.h"
#include "game/scenes/SceneArt.h"

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// The unit box ends at 0.5, so this leaves a gap of 0.06 that keeps flat sprites from sinking into
// the face. The gap is in Square's local units and so shrinks or grows with the tile's height.
constexpr float kOnTop = 0.56f;  // local height just above the Square's top face (its box is 1 high)

// Decides both placement and styling in BuildLabel, so the two stay in step for a theme.
bool StandingLabel(int theme) { return theme == 6 || theme == 7; }

GameObject* Child(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, &parent->transform());
}

engine::MeshRenderer* Box(GameObject* object, const Color& color, bool lit = true) {
    auto* mesh = object->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
    mesh->color = color;
    mesh->lit = lit;
    return mesh;
}

// A sprite lying on the tile's top face, facing up.
engine::SpriteRenderer* FlatSprite(GameObject* parent, const std::string& name,
                                   std::shared_ptr<engine::Sprite> sprite, float size, const Color& color) {
    GameObject* object = Child(name, parent);
    // Position and size are local to the parent. Under Square they are multiplied by the tile's
    // scale, so a size of 1 spans the whole tile, and a tile that is wider than long stretches the
    // sprite.
    object->transform().SetLocalPosition({0, kOnTop, 0});
    object->transform().SetLocalEulerAngles({90, 0, 0});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->size = {size, size};
    renderer->color = color;
    return renderer;
}

Color Lighter(const Color& c, float t) { return Color::Lerp(c, Color::White(), t); }

// Picks the visible shape from the model name. A name not matched here, "pillar" included, gets
// the plain box; the pillar's stem is added later in Build.
void BuildSquareLook(const ThemeData& theme, GameObject* square, const Color& color) {
    const std::string& model = theme.tileModel;
    if (model == "outlined") {
        GameObject* obj = Child("Obj", square);
        Box(Child("Color", obj), color);
        GameObject* stroke = Child("Stroke", obj);
        // With its centre at -0.22 and a height of 0.7, the stroke runs from -0.57 to 0.13. It
        // therefore stays below the coloured top at 0.5 and shows as a border 0.08 wide on each
        // side.
        stroke->transform().SetLocalPosition({0, -0.22f, 0});
        stroke->transform().SetLocalScale({1.16f, 0.7f, 1.16f});
        Box(stroke, theme.trim);
        // Leaves early because the two child boxes are the whole look; going on would put a
        // further mesh on Square itself, over the coloured child.
        return;
    }
    auto* mesh = square->AddComponent<engine::MeshRenderer>(
        model == "disc" || model == "ring" ? engine::PrimitiveType::Sphere : engine::PrimitiveType::Box);
    mesh->color = color;
    if (model == "ring") {
        // The rim lies at the same height as the other flat sprites, so the sorting order, not
        // depth, has to place it behind the centre mark.
        FlatSprite(square, "Rim", SceneArt::Ring(), 1.3f, theme.trim.WithAlpha(0.75f))->sortingOrder = -1;
    } else if (model == "layered" || model == "standing") {
        GameObject* base = Child("Base", square);
        // The base reaches from -0.87 to -0.37, so it overlaps the tile's bottom at -0.5 and no
        // gap opens between them.
        base->transform().SetLocalPosition({0, -0.62f, 0});
        base->transform().SetLocalScale({1.1f, 0.5f, 1.1f});
        Box(base, theme.trim, model != "standing");  // the arcade tile glows from below
    } else if (model == "ice") {
        FlatSprite(square, "Frost", SceneArt::Glow(), 0.9f, Color(1, 1, 1, 0.45f));
    }
}

// The centre mark: a faint dot that flashes on perfect landings.
void BuildPerfect(GameObject* square) {
    engine::SpriteRenderer* dot =
        FlatSprite(square, "Perfect", engine::GeneratedTextures::CircleSprite(), 0.32f, Color(1, 1, 1, 0.3f));
    dot->gameObject()->tag = GAMETAG::Perfect;
    auto* anim = dot->gameObject()->AddComponent<engine::Animator>();
    // The animation callbacks outlive this function, so they hold a Ref and look the renderer up
    // on each call; once it is gone they do nothing.
    engine::Ref<engine::SpriteRenderer> handle(dot);
    auto alpha = [handle](float a) {
        if (engine::SpriteRenderer* d = handle.get()) d->color.a = a;
    };
    anim->AddState("Idle",
                   {"Idle", engine::AnimationClip::Callback([alpha](float) { alpha(0.3f); }), 1, true});
    // Half a sine wave lifts the alpha from 0.3 to 1.0 at t = 0.5 and back to 0.3 at t = 1, which
    // matches Idle at both ends. Without the clamp, t = 1.5 would give 0.3 - 0.7 = -0.4.
    anim->AddState("FadeInOut", {"FadeInOut", engine::AnimationClip::Callback([alpha](float t) {
                                     alpha(0.3f + 0.7f * std::sin(3.14159265f * std::fmin(t, 1.0f)));
                                 }),
                                 0.45f, false});
}

void BuildSparkle(GameObject* square, const Color& color) {
    GameObject* object = Child("PS", square);
    object->transform().SetLocalPosition({0, kOnTop, 0});
    object->transform().SetLocalEulerAngles({-90, 0, 0});
    auto* ps = object->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startLifetime = engine::MinMaxFloat(0.4f, 0.8f);
    ps->main.startSpeed = engine::MinMaxFloat(1.5f, 3.0f);
    ps->main.startSize = engine::MinMaxFloat(0.12f, 0.25f);
    ps->main.startColor = Lighter(color, 0.6f);
    // World space leaves a particle where it was born, so it doesn't ride along when the tile
    // moves.
    ps->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    // The cap lets one particle live at a time. The rate of 40 per second then only sets how soon
    // the next one follows, about 0.025 s.
    ps->main.maxParticles = 1;
    ps->emission.rateOverTime = 40;
    ps->shape.shapeType = engine::ParticleSystem::ShapeType::Circle;
    ps->shape.radius = 0.4f;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = engine::Curve::Linear(0, 1, 1, 0);
    object->SetActive(false);
}

// The centre line hangs under the root, not Square, so its trigger keeps its size in every theme.
// It is 14 wide, only 0.2 deep along the track, and reaches from -0.25 to 2.25 in height.
void BuildCentreLine(const ThemeData& theme, GameObject* root, indexColor* index) {
    GameObject* centre = Child("Center", root);
    centre->transform().SetLocalPosition({0, 1.0f, 0});
    auto* box = centre->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {14, 2.5f, 0.2f};
    auto* check = centre->AddComponent<CheckCenter>();
    // CheckCenter and the tile's root share this one component, so both refer to the same colour
    // index.
    check->indexColor = index;
    // One short burst per background colour, so the burst matches the tile it rises from.
    for (size_t i = 0; i < theme.backgrounds.size(); ++i) {
        GameObject* burst = Child("Burst" + std::to_string(i), centre);
        // The parent sits at height 1.0, so -0.9 starts the burst 0.1 above the tile's top.
        burst->transform().SetLocalPosition({0, -0.9f, 0});
        burst->transform().SetLocalEulerAngles({-90, 0, 0});
        auto* ps = burst->AddComponent<engine::ParticleSystem>();
        ps->main.loop = false;
        ps->main.duration = 0.2f;
        ps->main.startLifetime = engine::MinMaxFloat(0.3f, 0.5f);
        ps->main.startSpeed = engine::MinMaxFloat(2, 4);
        ps->main.startSize = engine::MinMaxFloat(0.08f, 0.16f);
        ps->main.startColor = Lighter(theme.backgrounds[i].color, 0.5f);
        ps->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
        // At 50 per second for 0.2 s, a burst gives about 10 particles.
        ps->emission.rateOverTime = 50;
        ps->shape.angle = 60;
        ps->shape.radius = 0.3f;
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.size = engine::Curve::Linear(0, 1, 1, 0);
        // The list keeps the order of theme.backgrounds, so entry i is the burst for colour i;
        // skipping or reordering one would mismatch colours and bursts.
        check->listParticle.push_back(ps);
    }
}

void BuildLabel(const ThemeData& theme, GameObject* root) {
    GameObject* label = Child("Text", root);
    const bool standing = StandingLabel(theme.id);
    if (standing) {
        label->transform().SetLocalPosition({0, 2, 0.5f});
    } else {
        label->transform().SetLocalPosition({0, 0.08f, 0});
        label->transform().SetLocalEulerAngles({90, 0, 0});
    }
    auto* text = label->AddComponent<engine::TextMesh>();
    text->size = standing ? 0.9f : 1.0f;
    text->color = standing ? theme.trim : Color(1, 1, 1, 0.95f);
    auto* box = label->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // The size follows the label's own axes. On a standing label the 3 is height; on a flat one,
    // turned by 90 degrees, it lies along the track and the 1 becomes the height.
    box->size = {10, 3, 1};
    label->AddComponent<LineBreak>()->text = text;
    // Hiding the whole object also takes its trigger and LineBreak out of play until the label is
    // activated.
    label->SetActive(false);
}

}  // namespace

GameObject* TileModels::Build(const ThemeData& theme, engine::Transform* parent) {
    // Stays alive until the return, so all objects and fields below are set up inside it.
    engine::BuildScope scope;
    // A theme without backgrounds yields a white tile, and its centre line then gets no bursts.
    const Color color = theme.backgrounds.empty() ? Color::White() : theme.backgrounds[0].color;
    GameObject* root = GameObject::Create("Tile", parent);
    auto* motion = root->AddComponent<PlatformJoker>();
    motion->curve = DipCurve();
    motion->curve_moving = SweepCurve();
    auto* index = root->AddComponent<indexColor>();

    GameObject* square = Child("Square", root);
    square->tag = GAMETAG::Block;
    // Lowering the box by half its height puts its top face at the root's height 0, whatever the
    // thickness: a height of 0.4 gives a centre at -0.2. The label and centre line offsets rely on
    // this.
    square->transform().SetLocalPosition({0, -theme.tileScale.y / 2, 0});
    square->transform().SetLocalScale(theme.tileScale);
    square->AddComponent<engine::BoxCollider>()->isTrigger = true;
    BuildSquareLook(theme, square, color);
    BuildPerfect(square);
    BuildSparkle(square, color);

    engine::SpriteRenderer* shadow =
        FlatSprite(square, "HitShadow", SceneArt::Ring(), 1, Color(1, 1, 1, 0.6f));
    shadow->gameObject()->transform().SetLocalScale({0.3f, 0.3f, 1});
    shadow->gameObject()->AddComponent<HitShadowAnim>();
    shadow->gameObject()->SetActive(false);

    if (theme.topFire) {
        engine::SpriteRenderer* fire =
            FlatSprite(square, "TOP-FIRE", SceneArt::Glow(), 1.7f, theme.fireColor);
        // Same height as the centre mark and ring, so the higher order puts the glow over them.
        fire->sortingOrder = 1;
        fire->gameObject()->SetActive(false);
    }
    if (theme.tileModel == "pillar") {
        GameObject* stem = Child("Stem", root);
        // Centred at -3.4 and 6 high, the stem runs from -6.4 to -0.4. Its parent is the root so
        // that tileScale doesn't distort it.
        stem->transform().SetLocalPosition({0, -3.4f, 0});
        stem->transform().SetLocalScale({0.55f, 6, 0.55f});
        Box(stem, theme.trim);
    }
    BuildCentreLine(theme, root, index);
    BuildLabel(theme, root);
    return root;
}

TileModels::Builder TileModels::BuilderFor(const ThemeData& theme) {
    // The theme is captured by value, so the builder stays valid after the caller's ThemeData is
    // gone.
    return [theme](engine::Transform* parent) { return Build(theme, parent); };
}

engine::Curve TileModels::DipCurve() {
    // Read from 1 down to 0, the low point at 0.55 comes after 0.45 of the time, so the tile drops
    // a little faster than it rises. Zero slopes make it start, turn and settle smoothly.
    return engine::Curve({{0, 0, 0, 0}, {0.55f, -1, 0, 0}, {1, 0, 0, 0}});
}

engine::Curve TileModels::SweepCurve() { return engine::Curve::EaseInOut(0, -1, 1, 1); }
