/*
 * Builds a complete play scene in code from one ThemeData: sky and fog, ball trail, camera rig,
 * track, scenery, ground, effects and screen. Register binds a scene name to Build with its theme
 * number, and Build calls the helpers in turn. The helpers hand back the objects they make, and
 * Build wires them into the public fields of the Spawner and GameController, while BuildScreen
 * does the same for the UIController. Order matters: the trail comes before the ball, and the rig
 * before the effects that hang on it. Several helpers read the first background without a check,
 * so the theme must have one.
 */
#include "game/scenes/ThemeScenes.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/AnimationClip.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BackgroundImage.h"
#include "engine/render/Camera.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/CoreData.h"
#include "game/gameplay/Colletor.h"
#include "game/gameplay/DeathTrigger.h"
#include "game/gameplay/Diamond.h"
#include "game/gameplay/Follow.h"
#include "game/gameplay/GAMETAG.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameUI.h"
#include "game/gameplay/HandEffect.h"
#include "game/gameplay/Spawner.h"
#include "game/gameplay/UIController.h"
#include "game/scenes/BallModels.h"
#include "game/scenes/BallShadow.h"
#include "game/scenes/SceneArt.h"
#include "game/scenes/SkyFog.h"
#include "game/scenes/ThemeData.h"
#include "game/scenes/TileModels.h"
#include "game/ui/ingame/ContinueUI.h"
#include "game/ui/ingame/ContinueUILayout.h"
#include "game/ui/ingame/GameCompletedUI.h"
#include "game/ui/ingame/GameCompletedUILayout.h"
#include "game/ui/ingame/GameSceneBackKey.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/ingame/SongTitle.h"
#include "game/ui/shell/PopupLayout.h"
#include "game/ui/ingame/PauseUI.h"
#include "game/ui/ingame/PauseUILayout.h"
#include "game/ui/ingame/TopBar.h"
#include "game/ui/ingame/TopBarLayout.h"

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using PS = engine::ParticleSystem;

namespace {

// The camera rig follows the ball a few units behind it; the eye sits further back on the rig, low
// and looking down gently: in the run the tile under the ball fills the lower part of the screen
// with the floor streaming past beneath it, the next tiles recede towards a horizon about a third
// of the way down and the sky shows above it. Before the tap, when the rig stands closer, the
// ball waits near the bottom, under the call to action.
constexpr float kCameraHeight = 7.5f;  // rig height, world units
// The rig starts at z -7, which puts the eye at z -10.
constexpr float kEyeBack = 3;          // the eye's distance behind the rig
// BuildSky also uses this angle to place the horizon, so the sky gradient follows a change here.
constexpr float kCameraPitch = 13;     // degrees below the horizon
// Together with the pitch this fixes the horizon in BuildSky: 0.5 + 0.5 * tan(13) / tan(31) is
// about 0.69 of the height from the bottom.
constexpr float kCameraFov = 62;       // vertical field of view, degrees
constexpr int kGroundPieces = 4;
constexpr int kMinEffectSide = 5;      // perfect streak from which the side rails light up
constexpr float kSceneryLength = 120;  // the collector moves a passed tree this far ahead

const char* kHandIcon = "\xEF\x89\x9A";  // Font Awesome hand-pointer
const char* kStarIcon = "\xEF\x80\x85";  // Font Awesome star

// A null parent makes a root object.
GameObject* Child(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent ? &parent->transform() : nullptr);
}

// Hands back the renderer so that callers can go on to set emission, texture or transparency.
engine::MeshRenderer* Mesh(GameObject* o, engine::PrimitiveType type, const Color& c, bool lit = true) {
    auto* m = o->AddComponent<engine::MeshRenderer>(type);
    m->color = c;
    m->lit = lit;
    return m;
}

// A deterministic spread in [0, 1) for scenery placement, so every run lays the same scenery.
float Hash(int i, int salt) {
    // The salt separates the properties of one tree: height, sideways offset and width use
    // different salts, so they do not rise and fall together.
    const float v =
        std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.547f;
    // Taking off the floor also brings negative values into range: -2.3 becomes 0.7.
    return v - std::floor(v);
}

/* ---- sky, light, fog ---- */

std::vector<engine::BackgroundImage*> BuildSky(const ThemeData& theme) {
    // These settings are global and belong to no object, so each build must write them all or the
    // previous scene's values would remain.
    engine::RenderSettings::ambientLight = theme.ambient;
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = theme.fogColor;
    engine::RenderSettings::fogStartDistance = theme.fogStart;
    engine::RenderSettings::fogEndDistance = theme.fogEnd;

    // Where the horizon crosses the screen (share of the height from the bottom): the sky's gradient
    // ends there and the fog takes its bottom colour, so the far track melts into the sky.
    const float horizon =
        0.5f + 0.5f * std::tan(glm::radians(kCameraPitch)) / std::tan(glm::radians(kCameraFov) * 0.5f);
    std::vector<engine::BackgroundImage*> backgrounds;
    GameObject* holder = GameObject::Create("Backgrounds");
    for (size_t i = 0; i < theme.backgrounds.size(); ++i) {
        GameObject* bg = Child("Bg" + std::to_string(i), holder);
        auto* image = bg->AddComponent<engine::BackgroundImage>();
        image->topColor = theme.backgrounds[i].top;
        image->bottomColor = theme.backgrounds[i].bottom;
        image->texture = SceneArt::Sky(image->topColor, image->bottomColor, horizon);
        image->order = static_cast<int>(i);
        // The first sky is the one shown at the start; the others wait, inactive, for a change of
        // colour.
        bg->SetActive(i == 0);
        backgrounds.push_back(image);
    }
    GameObject* base = Child("SkyBase", holder);
    auto* baseImage = base->AddComponent<engine::BackgroundImage>();
    // Sorts below the theme's skies, whose orders start at 0.
    baseImage->order = -1;
    auto* fog = holder->AddComponent<SkyFog>();
    fog->backgrounds = backgrounds;
    fog->base = baseImage;
    // Called once both fields are set, since it has the images to work on only from here.
    fog->Apply();

    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform().SetLocalEulerAngles({52, -32, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->color = theme.sun;
    light->intensity = theme.sunIntensity;
    return backgrounds;
}

/* ---- ground and scenery ---- */

std::vector<GameObject*> BuildGround(const ThemeData& theme) {
    // The pieces are returned from near to far, and the track receives them in that order.
    std::vector<GameObject*> pieces;
    GameObject* holder = GameObject::Create("Ground");
    for (int i = 0; i < kGroundPieces; ++i) {
        GameObject* piece = Child("Ground" + std::to_string(i), holder);
        piece->tag = GAMETAG::Ground;
        piece->transform().SetLocalPosition(
            {0, theme.groundY, Spawner::groundPathLength * static_cast<float>(i)});
        // The box below is 10 deep, so a scale of groundPathLength / 10 makes a piece exactly one
        // path length long. That is also the step between pieces, so they meet without a gap.
        piece->transform().SetLocalScale({9, 1, Spawner::groundPathLength / 10});
        engine::MeshRenderer* plane = Mesh(piece, engine::PrimitiveType::Plane, theme.groundColor);
        if (theme.groundGrid) {
            GameObject* grid = Child("Grid", piece);
            // Lifted slightly off the plane, because two surfaces at the same height would
            // flicker.
            grid->transform().SetLocalPosition({0, 0.02f, 0});
            engine::MeshRenderer* lines = Mesh(grid, engine::PrimitiveType::Plane, theme.gridColor, false);
            lines->texture = SceneArt::Grid();
            lines->textureScale = {18, 8};
            lines->transparent = true;
        }
        // A kind without a texture, such as "" for none, skips the marks.
        if (auto detail = SceneArt::GroundDetail(theme.groundDetail)) {
            // Marks that stream towards the eye, so the floor shows the speed and is not an empty band.
            GameObject* marks = Child("Detail", piece);
            marks->transform().SetLocalPosition({0, 0.02f, 0});
            engine::MeshRenderer* m = Mesh(marks, engine::PrimitiveType::Plane, theme.groundDetailColor, false);
            m->texture = detail;
            m->textureScale = {9, 4};
            m->transparent = true;
        }
        plane->lit = false;  // the ground keeps its designed tone under any light
        auto* box = piece->AddComponent<engine::BoxCollider>();
        // A trigger does not hold the ball up, so a ball that misses the tiles falls through the
        // floor to the DeathTrigger far below.
        box->isTrigger = true;
        box->size = {10, 0.2f, 10};
        pieces.push_back(piece);
    }
    return pieces;
}

// One piece of scenery of the theme's kind, standing on the ground at its origin. Themes whose
// scenery takes the secondary colour carry their tinted sprite on the tree object itself.
void BuildTree(const ThemeData& theme, GameObject* tree, int i, float height) {
    // The index i must not be negative, as it also picks from the candy colours. A kind that
    // matches no branch adds nothing visible, leaving the bare object with its trigger box.
    const std::string& kind = theme.treesKind;
    const Color sub = theme.backgrounds.empty() ? theme.treesColor : theme.backgrounds[0].colorSub;
    if (kind == "pillars") {
        GameObject* body = Child("Body", tree);
        // Between 1.2 and 2.8 wide, the same for a given index on every run.
        const float w = 1.2f + 1.6f * Hash(i, 3);
        // A box is centred on its position, so half the height puts its foot at the tree's origin.
        body->transform().SetLocalPosition({0, height / 2, 0});
        body->transform().SetLocalScale({w, height, w});
        Mesh(body, engine::PrimitiveType::Box, theme.treesColor);
        GameObject* cap = Child("Cap", tree);
        // The cap is 0.16 thick, so raising it by half of that rests it on top of the body.
        cap->transform().SetLocalPosition({0, height + 0.08f, 0});
        cap->transform().SetLocalScale({w + 0.1f, 0.16f, w + 0.1f});
        Mesh(cap, engine::PrimitiveType::Box, theme.treesAccent, false);
    } else if (kind == "mesas") {
        GameObject* body = Child("Body", tree);
        const float w = 4 + 5 * Hash(i, 4);
        body->transform().SetLocalPosition({0, height / 2, 0});
        body->transform().SetLocalScale({w, height, w * 0.7f});
        Mesh(body, engine::PrimitiveType::Box, theme.treesColor);
        GameObject* top = Child("Top", tree);
        // Half of the slab's 0.6 thickness, so it lies on the body without sinking in.
        top->transform().SetLocalPosition({0, height + 0.3f, 0});
        top->transform().SetLocalScale({w * 0.75f, 0.6f, w * 0.5f});
        Mesh(top, engine::PrimitiveType::Box, theme.treesAccent);
    } else if (kind == "orbs" || kind == "candies") {
        const float r = 0.8f + 1.4f * Hash(i, 5);
        GameObject* orb = Child("Orb", tree);
        // The height places the centre of the sphere here; it does not stretch it as it does the
        // boxes.
        orb->transform().SetLocalPosition({0, height, 0});
        orb->transform().SetLocalScale(Vec3(r));
        Color c = theme.treesColor;
        if (kind == "candies") {
            static const char* candy[] = {"#FF85A1", "#FFD670", "#70D6FF", "#B28DFF", "#7AE7C7"};
            // Cycles through the five colours by index: tree 7 takes entry 2, "#70D6FF".
            c = Color::Hex(candy[i % 5]);
            GameObject* stick = Child("Stick", tree);
            stick->transform().SetLocalPosition({0, height / 2, 0});
            stick->transform().SetLocalScale({0.18f, height, 0.18f});
            Mesh(stick, engine::PrimitiveType::Box, theme.treesColor);
        }
        engine::MeshRenderer* m = Mesh(orb, engine::PrimitiveType::Sphere, c);
        // A fifth of its own colour is emitted, so the side turned from the sun does not go dark.
        m->emission = Color::Lerp(Color::Black(), c, 0.2f);
    } else if (kind == "trees") {
        GameObject* trunk = Child("Trunk", tree);
        // The trunk is 0.6 of the height tall and centred at 0.3, so it runs from the ground to
        // 0.6, just short of the lower crown's centre at 0.7.
        trunk->transform().SetLocalPosition({0, height * 0.3f, 0});
        trunk->transform().SetLocalScale({0.45f, height * 0.6f, 0.45f});
        Mesh(trunk, engine::PrimitiveType::Box, theme.treesAccent);
        for (int k = 0; k < 2; ++k) {
            GameObject* crown = Child("Crown" + std::to_string(k), tree);
            // Both crowns use the same salt, so they grow together: the lower is 2.6 and the upper
            // 1.8, each times a factor from 0.8 to 1.2.
            const float r = (2.6f - 0.8f * static_cast<float>(k)) * (0.8f + 0.4f * Hash(i, 6));
            crown->transform().SetLocalPosition(
                {0.3f * static_cast<float>(k), height * (0.7f + 0.25f * k), 0});
            crown->transform().SetLocalScale(Vec3(r));
            Mesh(crown, engine::PrimitiveType::Sphere,
                 Color::Lerp(theme.treesColor, Color::White(), 0.12f * k));
        }
    } else if (kind == "blossoms" || kind == "pines") {
        const bool pine = kind == "pines";
        auto* crown = tree->AddComponent<engine::SpriteRenderer>();
        crown->sprite = pine ? SceneArt::Pine() : SceneArt::Blossom();
        // A pine's width follows its height, while a blossom is a square of 2.4 to 4 units
        // whatever the height.
        const float w = pine ? height * 0.7f : 2.4f + 1.6f * Hash(i, 7);
        crown->size = {w, pine ? height : w};
        // The pine's sprite grows up from the origin; the blossom's is centred on it, which is why
        // its tree is raised at the end of this branch.
        crown->pivot = {0.5f, pine ? 0.0f : 0.5f};
        crown->color = sub;
        GameObject* stem = Child("Stem", tree);
        // The small z puts the stem just behind the sprite as seen from the camera. A pine's stem
        // reaches one unit below the origin, a blossom's the full height below it.
        stem->transform().SetLocalPosition({0, pine ? -0.5f : -height / 2, 0.05f});
        stem->transform().SetLocalScale({pine ? 0.5f : 0.3f, pine ? 1.0f : height, 0.3f});
        Mesh(stem, engine::PrimitiveType::Box, theme.treesAccent);
        // Adds to the position BuildTrees has already set, so that call must come first. With the
        // ground at -4 and a height of 5 the crown sits at 1 and its stem reaches back down to -4.
        if (!pine) tree->transform().SetLocalPosition(tree->transform().localPosition() + Vec3(0, height, 0));
    }
}

// The scenery of one run: child 0 the left row, child 1 the right row.
GameObject* BuildTrees(const ThemeData& theme, engine::Transform* parent) {
    GameObject* root = GameObject::Create("Trees", parent);
    // A theme without scenery still gets an empty root, so callers can hide or copy the result
    // without a null check.
    if (theme.treesKind.empty()) return root;
    // The default spacing of 12 gives 10 trees a side. The spacing must be above zero, and one
    // that divides 120 evenly keeps the rhythm when a passed tree is moved ahead by that length.
    const int perSide = static_cast<int>(kSceneryLength / theme.treesSpacing);
    // Counts on through both rows, so the right row is not a mirror image of the left.
    int index = 0;
    for (int side = 0; side < 2; ++side) {
        GameObject* row = Child(side == 0 ? "Left" : "Right", root);
        const float sign = side == 0 ? -1.0f : 1.0f;
        for (int k = 0; k < perSide; ++k, ++index) {
            GameObject* tree = Child("Tree" + std::to_string(k), row);
            tree->tag = GAMETAG::Tree;
            // With the default range of 3 to 8, a hash of 0.4 gives a height of 5.
            const float height =
                theme.treesMinHeight + (theme.treesMaxHeight - theme.treesMinHeight) * Hash(index, 1);
            // The hash widens the row by up to 6 units away from the track, never towards it: an
            // offset of 9 gives 9 to 15.
            const float x = sign * (theme.treesOffset + 6 * Hash(index, 2));
            // The right row is shifted by half a spacing: at 12 the left trees stand at 0, 12, 24
            // and the right ones at 6, 18, 30.
            const float z = theme.treesSpacing * (static_cast<float>(k) + 0.5f * static_cast<float>(side));
            // Orbs float, so their height counts from the level of the track and not from the
            // ground.
            const float y = theme.treesKind == "orbs" ? 0 : theme.groundY;
            tree->transform().SetLocalPosition({x, y, z});
            auto* box = tree->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = {1, 1, 1};
            BuildTree(theme, tree, index, height);
        }
    }
    return root;
}

/* ---- effects ---- */

PS* Burst(const std::string& name, const Color& color, float size, float speed) {
    GameObject* object = GameObject::Create(name);
    // A positive pitch looks down in this scene, so -90 points the cone straight up.
    object->transform().SetLocalEulerAngles({-90, 0, 0});
    auto* ps = object->AddComponent<PS>();
    ps->main.loop = false;
    // A burst is short: 0.15 seconds at 120 a second makes about 18 particles.
    ps->main.duration = 0.15f;
    // Stays silent until its owner plays it; otherwise it would go off as the scene loads.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = engine::MinMaxFloat(0.25f, 0.5f);
    ps->main.startSpeed = engine::MinMaxFloat(speed * 0.5f, speed);
    ps->main.startSize = engine::MinMaxFloat(size * 0.5f, size);
    ps->main.startColor = color;
    // Particles stay where they were born, even if the emitter moves on with its parent.
    ps->main.simulationSpace = PS::SimulationSpace::World;
    ps->main.gravityModifier = 0.6f;
    ps->emission.rateOverTime = 120;
    ps->shape.angle = 70;
    ps->shape.radius = 0.4f;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = engine::Curve::Linear(0, 1, 1, 0);
    return ps;
}

// The ambient effect around the camera; winter's is named "Snow" so it falls from the first frame.
PS* BuildAmbient(const ThemeData& theme, GameObject* rig) {
    // The null goes straight into the controller's streakPs, so a theme without an ambient effect
    // leaves that field empty.
    if (theme.ambientEffect.empty()) return nullptr;
    const std::string& kind = theme.ambientEffect;
    GameObject* object = Child(kind == "snow" ? "Snow" : "Ambient", rig);
    // The centre lies 30 units ahead of the rig and the radius is 26, so particles are born 4 to
    // 56 units ahead, in front of the eye.
    object->transform().SetLocalPosition({0, 4, 30});
    auto* ps = object->AddComponent<PS>();
    // The rig flies past the particles instead of dragging them along, which makes the speed
    // visible.
    ps->main.simulationSpace = PS::SimulationSpace::World;
    ps->main.playOnAwake = false;
    // Enough for the densest kind: snow makes 80 a second that live up to 5 seconds, which is 400.
    // Raise it together with the rate or the lifetime.
    ps->main.maxParticles = 400;
    ps->shape.shapeType = PS::ShapeType::Sphere;
    ps->shape.radius = 26;
    ps->main.startColor = theme.ambientColor.WithAlpha(0.8f);
    ps->main.startLifetime = engine::MinMaxFloat(3, 5);
    ps->main.startSize = engine::MinMaxFloat(0.08f, 0.2f);
    ps->main.startSpeed = engine::MinMaxFloat(0.2f, 0.6f);
    ps->emission.rateOverTime = 50;
    // The branches override the general values above, so they must come after them. Kinds not
    // named here, such as "dust", keep those values.
    if (kind == "snow") {
        ps->main.gravityModifier = 0.05f;
        ps->main.startSize = engine::MinMaxFloat(0.12f, 0.3f);
        ps->emission.rateOverTime = 80;
    } else if (kind == "petals" || kind == "confetti") {
        ps->main.gravityModifier = 0.03f;
        ps->main.startSize = engine::MinMaxFloat(0.15f, 0.3f);
        if (kind == "confetti") {
            // Replaces the theme's ambient colour, and with it the alpha of 0.8 set above.
            ps->main.startColor.mode = engine::MinMaxColor::Mode::TwoColors;
            ps->main.startColor.color = Color::Hex("#FF85A1");
            ps->main.startColor.colorMax = Color::Hex("#70D6FF");
        }
    } else if (kind == "bubbles") {
        // Negative gravity makes the bubbles rise.
        ps->main.gravityModifier = -0.04f;
        ps->main.startColor = theme.ambientColor.WithAlpha(0.45f);
        ps->main.startSize = engine::MinMaxFloat(0.1f, 0.35f);
    } else if (kind == "stars") {
        ps->main.startSpeed = 0.05f;
        ps->main.startSize = engine::MinMaxFloat(0.05f, 0.16f);
    }
    ps->sizeOverLifetime.enabled = true;
    // Grows in over the first fifth of a particle's life and shrinks away over the last, so none
    // pops in or out: one second each for a life of five.
    ps->sizeOverLifetime.size = engine::Curve({{0, 0, 0, 0}, {0.2f, 1, 0, 0}, {0.8f, 1, 0, 0}, {1, 0, 0, 0}});
    return ps;
}

/* ---- the diamond ---- */

GameObject* BuildDiamondHolder() {
    GameObject* holder = GameObject::Create("DiamondHolder");
    GameObject* gem = Child("Diamond", holder);
    gem->transform().SetLocalPosition({0, 1.1f, 0});
    // The tilted box is a child of the spinning object, so it turns about the upright axis and
    // keeps its tilt.
    GameObject* look = Child("Gem", gem);
    look->transform().SetLocalScale(Vec3(0.42f));
    look->transform().SetLocalEulerAngles({45, 0, 45});
    auto* mesh = Mesh(look, engine::PrimitiveType::Box, Color::Hex("#7DF9FF"));
    mesh->emission = Color::Hex("#1E6E80");
    auto* spin = gem->AddComponent<engine::Animator>();
    spin->AddState("Spin", {"Spin", engine::AnimationClip::Spin({0, 360, 0}), 2.0f, true});
    gem->AddComponent<engine::SphereCollider>()->isTrigger = true;
    auto* diamond = gem->AddComponent<Diamond>();
    diamond->mesh = mesh;
    PS* burst = Burst("Collect", Color::Hex("#B8F7FF"), 0.22f, 4);
    // Burst makes a root object; passing false keeps its local values, so it lands at the gem's
    // centre and still points up.
    burst->transform().SetParent(&gem->transform(), false);
    diamond->effect = burst;
    // Leaves here inactive, so no diamond lies at the origin when the scene starts.
    holder->SetActive(false);
    return holder;
}

/* ---- the ball's contact shadow ---- */

void BuildBallShadow() {
    GameObject* object = GameObject::Create("BallShadow");
    object->transform().SetLocalEulerAngles({90, 0, 0});
    auto* blob = object->AddComponent<engine::SpriteRenderer>();
    blob->sprite = SceneArt::Glow();
    // Alpha 0, and the sprite is disabled below as well, so no dark spot shows at the origin
    // before BallShadow drives it.
    blob->color = Color(0.03f, 0.02f, 0.08f, 0);
    blob->SetEnabled(false);
    object->AddComponent<BallShadow>()->blob = blob;
}

/* ---- camera ---- */

GameObject* BuildCamera(const ThemeData& theme, std::vector<GameObject*>& effectSide) {
    GameObject* rig = GameObject::Create("CameraRig");
    // The start of the run, with the rig 7 units behind the origin where the first tile lies.
    rig->transform().SetPosition({0, kCameraHeight, -7});
    GameObject* eye = Child("Main Camera", rig);
    eye->tag = "MainCamera";
    eye->transform().SetLocalPosition({0, 0, -kEyeBack});
    eye->transform().SetLocalEulerAngles({kCameraPitch, 0, 0});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = kCameraFov;
    // The sky images fill the screen behind the world, so there is no colour to clear.
    camera->clearColor = false;
    // With the default fog ending at 100, objects have melted into it long before this plane could
    // cut them off.
    camera->farClipPlane = 300;

    // Passed tiles, trees and ground leave this volume just behind the camera.
    GameObject* collector = Child("Collector", rig);
    // Cancels the rig's height, so the 40 unit tall box is centred on the track's level and
    // reaches from -20 to 20, taking in ground, tiles and scenery alike.
    collector->transform().SetLocalPosition({0, -kCameraHeight, -1});
    auto* box = collector->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {200, 40, 2};
    collector->AddComponent<Colletor>();

    // Side decorations: two glowing rails beside the track per colour, shown from a streak on.
    for (size_t i = 0; i < theme.backgrounds.size(); ++i) {
        GameObject* side = Child("EffectSide" + std::to_string(i), rig);
        // Steps from -1 to 1, one pass for each side of the track.
        for (int s = -1; s <= 1; s += 2) {
            GameObject* rail = Child(s < 0 ? "Left" : "Right", side);
            // Without the rig's height the rail lies at -0.6, just under the track's level.
            // Centred at 40 and 70 long, it runs from 5 to 75 units ahead of the rig.
            rail->transform().SetLocalPosition({7.5f * static_cast<float>(s), -kCameraHeight - 0.6f, 40});
            rail->transform().SetLocalScale({0.12f, 0.12f, 70});
            Mesh(rail, engine::PrimitiveType::Box, theme.backgrounds[i].colorSub, false);
        }
        side->SetActive(false);
        // One entry per background, in the theme's order, so the index matches the track's colour
        // lists.
        effectSide.push_back(side);
    }

    auto* follow = rig->AddComponent<Follow>();
    follow->listModelPrefab = BallModels::Builders();
    follow->locationInstiate = {0, 0.2f, 0};
    return rig;
}

// The steering hint in the scene: a hand marker swaying in front of the ball with its two trails.
GameObject* BuildHand(const ThemeData& theme) {
    GameObject* hand = GameObject::Create("HandEffect");
    hand->transform().SetPosition({-1.4f, 0.5f, 2.5f});
    auto* effect = hand->AddComponent<HandEffect>();
    for (int s = 0; s < 2; ++s) {
        GameObject* side = Child(s == 0 ? "Left" : "Right", hand);
        auto* ps = side->AddComponent<PS>();
        ps->main.playOnAwake = false;
        ps->main.simulationSpace = PS::SimulationSpace::World;
        ps->main.startLifetime = 1.2f;
        // With no speed of their own and in world space, the particles stay where the hand drops
        // them and so draw its path as a trail.
        ps->main.startSpeed = 0;
        ps->main.startSize = 0.3f;
        ps->main.startColor =
            Color::Lerp(theme.backgrounds[0].colorSub, Color::White(), 0.4f).WithAlpha(0.7f);
        ps->shape.shapeType = PS::ShapeType::Point;
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.size = engine::Curve::Linear(0, 1, 1, 0);
        (s == 0 ? effect->left : effect->right) = ps;
    }
    return hand;
}

/* ---- screen ---- */

engine::RectTransform* Rect(GameObject* o, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    auto* rect = o->AddComponent<engine::RectTransform>();
    // Equal anchors pin the rectangle to a point, which makes sizeDelta its real size and not a
    // margin.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size,
                    engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 box, bool icon = false) {
    GameObject* o = Child(name, parent);
    Rect(o, anchor, position, box);
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = !icon;
    // The icon strings are glyphs of the icon font and do not show in the normal text font.
    if (icon) label->font = "icons";
    return label;
}

// Builds the bar from back to front and fills the controller's roadPercent fields along the way.
void BuildProgressBar(UIController* ui, GameObject* canvas, const ThemeData& theme) {
    const Color accent = theme.backgrounds[0].colorSub;
    // A dark groove in a light rim: the groove shows on a pale sky, the rim on a dark one.
    GameObject* bar = Child("RoadPercent", canvas);
    Rect(bar, {0, 0.5f}, {46, -40}, {22, 296});
    auto* rim = bar->AddComponent<engine::Image>();
    rim->sprite = engine::GeneratedTextures::RoundedRectSprite(11);
    rim->type = engine::Image::Type::Sliced;
    rim->color = Color(1, 1, 1, 0.85f);
    rim->raycastTarget = false;
    for (const char* name : {"Groove", "Fill"}) {
        GameObject* part = Child(name, bar);
        auto* rect = part->AddComponent<engine::RectTransform>();
        rect->Stretch();
        // On a stretched rectangle a negative size is a margin, here 3 units on each side: the 22
        // wide rim leaves a part 16 wide, whose ends the radius of 8 rounds fully.
        rect->sizeDelta = {-6, -6};
        auto* image = part->AddComponent<engine::Image>();
        image->sprite = engine::GeneratedTextures::RoundedRectSprite(8);
        image->type = engine::Image::Type::Sliced;
        image->raycastTarget = false;
        if (std::string(name) == "Groove") {
            image->color = InGameLook::kHudInk.WithAlpha(0.78f);
            // The groove is finished here; what follows belongs to the fill alone, the only one of
            // the two the controller gets.
            continue;
        }
        // Replaces the sliced type set above, so the amount decides how much of the image shows;
        // it starts empty.
        image->type = engine::Image::Type::Filled;
        image->fillMethod = engine::Image::FillMethod::Vertical;
        image->fillOrigin = 0;
        image->fillAmount = 0;
        image->color = Color::Lerp(accent, Color::White(), 0.35f);
        ui->roadPercentFill = image;
    }

    // Measured from the bar's lower end: of its 296 units the stars stand at about 27, 54 and 81
    // percent. These are positions on screen only, so a changed star rule needs them moved too.
    const float marks[3] = {80, 160, 240};
    for (int i = 0; i < 3; ++i) {
        engine::Text* mark =
            Label(bar, "StarMark" + std::to_string(i), kStarIcon, 26, {0.5f, 0}, {0, marks[i]}, {40, 40}, true);
        mark->color = Color(1, 1, 1, 0.6f);
        InGameLook::Outline(mark, 3);
        // The gold star lies exactly over its pale mark. The mark stays visible throughout, and
        // only the star is handed to the controller.
        engine::Text* star =
            Label(bar, "Star" + std::to_string(i), kStarIcon, 30, {0.5f, 0}, {0, marks[i]}, {40, 40}, true);
        star->color = Color::Hex("#FFD166");
        InGameLook::Outline(star, 3);
        star->gameObject()->SetActive(false);
        ui->roadPercentStars[static_cast<size_t>(i)] = &star->transform();
    }

    GameObject* pin = Child("Pin", bar);
    // Anchored to the bar's lower end like the stars, so the pin's height can be compared directly
    // with theirs.
    auto* pinRect = Rect(pin, {0.5f, 0}, {0, 0}, {28, 28});
    auto* dot = pin->AddComponent<engine::Image>();
    dot->sprite = engine::GeneratedTextures::CircleSprite();
    dot->color = Color::White();
    dot->raycastTarget = false;

    ui->roadPercent = bar;
    ui->roadPercentPin = pinRect;
}

void BuildScreen(const ThemeData& theme) {
    GameObject* canvas = GameObject::Create("GameCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    BuildTopBar(&canvas->transform(), TopBarMode::Game);

    // Created before the parts it points to, so its fields are complete only at the end of this
    // function.
    auto* ui = canvas->AddComponent<UIController>();
    canvas->AddComponent<GameSceneBackKey>();
    BuildProgressBar(ui, canvas, theme);

    // The tap-to-start overlay: the song's name under the score, and just above the waiting ball
    // the call to action over a hand swaying along its line.
    GameObject* overlay = Child("GameUI", canvas);
    overlay->AddComponent<engine::RectTransform>()->Stretch();
    overlay->AddComponent<GameUI>();
    engine::Text* title = PopupLayout::Label("SongTitle", &overlay->transform(), {0.5f, 0.76f}, {0, 0},
                                             {640, 80}, "", 50, true, Color::White());
    // A long song name shrinks from 50 down to 30 to stay in its box. The text is empty here and
    // comes through SongTitle.
    title->bestFit = true;
    title->minFontSize = 30;
    InGameLook::Outline(title);
    title->gameObject()->AddComponent<SongTitle>()->label = title;
    engine::Text* call = PopupLayout::Label("CallToAction", &overlay->transform(), {0.5f, 0.31f}, {0, 0},
                                            {640, 64}, "Hold and drag to play", 40, true, Color::White(),
                                            "HOLD_AND_DRAG");
    call->bestFit = true;
    call->minFontSize = 24;
    InGameLook::Outline(call, 5);
    engine::Text* hand = Label(overlay, "Hand", kHandIcon, 84, {0.5f, 0.22f}, {-110, 0}, {120, 120}, true);
    hand->color = Color::White();
    InGameLook::Outline(hand, 4);
    // Starts at -110 and moves 220, so the hand swings evenly about the centre of its line, 0.9
    // seconds each way. The loop is endless and goes back and forth; its target ties it to the
    // hand object.
    engine::Tween::LocalMoveX(hand->transform(), hand->transform().localPosition().x + 220, 0.9f)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, true)
        .SetTarget(hand->gameObject());
    GameObject* line = Child("Swipe", overlay);
    Rect(line, {0.5f, 0.22f}, {0, 58}, {300, 8});
    auto* lineImage = line->AddComponent<engine::Image>();
    lineImage->sprite = engine::GeneratedTextures::RoundedRectSprite(4);
    lineImage->type = engine::Image::Type::Sliced;
    lineImage->color = Color(1, 1, 1, 0.6f);
    lineImage->raycastTarget = false;
    ui->gameui = overlay;

    // The popups are made last, so as later children of the canvas they lie over the top bar, the
    // progress bar and the start overlay.
    ui->continueui = BuildContinueUI(&canvas->transform())->gameObject();
    ui->pauseui = BuildPauseUI(&canvas->transform())->gameObject();
    ui->gameover = BuildGameCompletedUI(&canvas->transform())->gameObject();
}

}  // namespace

void ThemeScenes::Register() {
    // The lambda copies i, so each scene keeps its own number after the loop has ended.
    for (int i = 0; i < kThemes; ++i) engine::SceneManager::Register(SceneName(i), [i] { Build(i); });
}

void ThemeScenes::Build(int themeNumber) {
    // An id missing from the file still gives a usable theme here, with three built-in
    // backgrounds.
    const ThemeData& theme = ThemeCatalog::Get(themeNumber);
    const std::vector<engine::BackgroundImage*> backgrounds = BuildSky(theme);

    // The trail exists before the ball, which finds it when it wakes.
    const std::vector<engine::Gradient> gradients = CoreData::DefaultBallGradients();
    // Without player data, as when CoreData has not been created, the first ball is used.
    const int ball = CoreData::instance ? CoreData::GetSelectedBall() : 0;
    // An index outside the list falls back to the first gradient, so a ball of -1 or one past the
    // end still gets a trail.
    BallModels::BuildTrail(
        gradients[static_cast<size_t>(ball >= 0 && ball < static_cast<int>(gradients.size()) ? ball : 0)]);

    auto* controller = GameObject::Create("GameController")->AddComponent<GameController>();

    std::vector<GameObject*> effectSide;
    GameObject* rig = BuildCamera(theme, effectSide);
    controller->streakPs = BuildAmbient(theme, rig);

    GameObject* shadow = GameObject::Create("ShadowBall");
    shadow->transform().SetPosition({0, 0.03f, 0});
    shadow->transform().SetLocalEulerAngles({90, 0, 0});
    auto* shadowSprite = shadow->AddComponent<engine::SpriteRenderer>();
    shadowSprite->sprite = SceneArt::Glow();
    shadowSprite->size = {1.3f, 1.3f};
    shadowSprite->color = Color::Lerp(theme.backgrounds[0].colorSub, Color::White(), 0.5f).WithAlpha(0.6f);
    controller->shadowBall = shadow;
    BuildBallShadow();

    auto* track = GameObject::Create("Spawner")->AddComponent<Spawner>();
    // Equal to themeNumber for file themes and built-in ones alike, since Get looks up by this id
    // and Plain sets it.
    track->themeId = theme.id;
    GameObject* tile = TileModels::Build(theme, nullptr);
    tile->transform().SetPosition({0, 0, 0});
    track->block = tile;
    // The track gets both a finished tile and a function that makes more; both take their look
    // from the same theme.
    track->blockBuilder = TileModels::BuilderFor(theme);
    GameObject* trees = BuildTrees(theme, nullptr);
    trees->SetActive(false);  // the template; every run lays a fresh copy
    track->trees = trees;
    // Captures the theme by value, so the function can run long after Build has returned. The
    // hashed placement lays the same scenery each time.
    track->treesBuilder = [theme](engine::Transform* parent) { return BuildTrees(theme, parent); };
    track->diamond = BuildDiamondHolder();
    track->followCamera = rig;
    track->groundParts = BuildGround(theme);
    // These colours, colorSub, effectSide and bgsIm all hold one entry per background in the same
    // order, so one index selects a matching set. Keep them equal in length.
    track->colors = theme.colors();
    track->colorSub = theme.colorSub();
    track->brustEffect = Burst("BrustEffect", theme.burstColor, 0.2f, 5);
    track->burnedEffect = Burst("BurnedEffect", theme.fireColor, 0.28f, 7);
    track->fireColor = theme.fireColor;
    // Only the landing burst is listed for recolouring; burnedEffect stays out and keeps the fire
    // colour.
    track->vfxChangeColor = {track->brustEffect};
    track->effectSide = effectSide;
    track->minEffectSide = kMinEffectSide;
    for (engine::BackgroundImage* bg : backgrounds) track->bgsIm.push_back(bg);

    GameObject* fall = GameObject::Create("DeathTrigger");
    // Below the default ground level of -4, so a falling ball is seen to drop past the floor
    // before the run ends.
    fall->transform().SetPosition({0, -10, 0});
    auto* fallBox = fall->AddComponent<engine::BoxCollider>();
    fallBox->isTrigger = true;
    // Reaches 50000 units either way along the track, so the volume can stay in place however far
    // the run goes.
    fallBox->size = {400, 1, 100000};
    fall->AddComponent<DeathTrigger>();

    BuildHand(theme);
    BuildScreen(theme);
}
