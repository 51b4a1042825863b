/*
 * Builds one scene in code: a ball hopping along an endless row of tiles, under a canvas with
 * meters, buttons, a scroll list and a popup. RegisterDemoScene hands SceneManager a builder that
 * runs BuildWorld and then BuildUi. Those two create the objects and fill in the pointers through
 * which the small components reach the transforms and widgets they drive. From then on the ball,
 * the tiles and the meters are updated frame by frame, while the popup moves by tweens started
 * from a routine or a button press.
 */
#include "app/demo/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Tween.h"
#include "engine/platform/Toast.h"
#include "engine/render/BackgroundImage.h"
#include "engine/render/Camera.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr float kHopSeconds = 0.5f;  // one hop per beat at 120 beats per minute
// Distance between tile centres along z, shared by the tiles, the ball and the recycling. One hop
// covers one gap, so the ball travels 4 / 0.5 = 8 units a second.
constexpr float kTileGap = 4.0f;

Color Hex(const char* hex) { return Color::Hex(hex); }

/* ---- the 3D half ---- */

// The ball hops from tile to tile along +z; the camera and the ball's light follow it.
class DemoBall : public Component {
  public:
    Transform* cameraRig = nullptr;
    Transform* shadow = nullptr;
    // The whole pose is computed from the clock, with nothing carried over between frames, so an
    // uneven frame rate cannot make it drift. At t = 1.25, phase is 0.25 / 0.5 = 0.5 and hop is 2,
    // so z = 2.5 * 4 = 10 and the ball is at the top of its third hop.
    void Update() override {
        float t = static_cast<float>(Time::time());
        float phase = std::fmod(t, kHopSeconds) / kHopSeconds;
        int hop = static_cast<int>(t / kHopSeconds);
        float z = (hop + phase) * kTileGap;
        float x = std::sin((hop + phase) * 0.9f) * 1.2f;
        // 4 * phase * (1 - phase) is a parabola that is 0 at both ends of a hop and 1 in the
        // middle, so y runs from 0.65 up to 2.25 and back.
        float y = 0.65f + 4 * phase * (1 - phase) * 1.6f;
        transform().SetPosition({x, y, z});
        if (cameraRig) cameraRig->SetPosition({x * 0.5f, 4.2f, z - 7.5f});
        if (shadow) {
            shadow->SetPosition({x, 0.19f, z});
            // The fraction is 0 on landing and 1 at the top, so the shadow shrinks from 1.3 to 0.8
            // as the ball rises.
            shadow->SetLocalScale(Vec3(1.3f - 0.5f * (y - 0.65f) / 1.6f));
        }
    }
};

// Keeps the tiles ahead of the ball: a tile left behind moves to the far end of the row.
class DemoTrack : public Component {
  public:
    Transform* ball = nullptr;
    std::vector<Transform*> tiles;
    // A tile more than 1.5 gaps (6 units) behind the ball jumps ahead by the whole row, 12 * 4 =
    // 48 units. Once the ball passes z = 6, the tile at 0 goes to 48, right after the one at 44,
    // and its label becomes 48 / 4 + 1 = 13. Each tile moves at most once a frame, so after a leap
    // in time the row catches up over several frames.
    void Update() override {
        if (!ball) return;
        for (size_t i = 0; i < tiles.size(); ++i) {
            Vec3 p = tiles[i]->position();
            if (p.z < ball->position().z - kTileGap * 1.5f) {
                p.z += kTileGap * tiles.size();
                tiles[i]->SetPosition(p);
                if (auto* label = tiles[i]->gameObject()->GetComponentInChildren<TextMesh>())
                    label->text = std::to_string(static_cast<int>(p.z / kTileGap) + 1);
            }
        }
    }
};

GameObject* Tile(int index, const Color& color) {
    GameObject* tile = GameObject::Create("Tile" + std::to_string(index));
    float x = std::sin(index * 0.9f) * 1.2f;
    tile->transform().SetPosition({x, 0, index * kTileGap});
    tile->transform().SetLocalScale({1.8f, 0.35f, 1.8f});
    auto* mesh = tile->AddComponent<MeshRenderer>(PrimitiveType::Box);
    mesh->color = color;
    GameObject* label = GameObject::Create("Label", &tile->transform());
    label->transform().SetLocalPosition({0, 0.51f, 0});
    label->transform().SetLocalEulerAngles({90, 0, 0});
    // Undoes the tile's scale so the digits are not stretched. The label is turned 90 degrees
    // about x, so its y lies along the tile's z (1.8) and its z along the tile's y (0.35).
    label->transform().SetLocalScale({1 / 1.8f, 1 / 1.8f, 1 / 0.35f});
    auto* text = label->AddComponent<TextMesh>();
    text->text = std::to_string(index + 1);
    text->size = 0.55f;
    text->color = Color(1, 1, 1, 0.9f);
    return tile;
}

void BuildWorld() {
    // Has to come before the assignments below, since the settings are static and a later reset
    // would undo them.
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogColor = Hex("#F2709C");
    RenderSettings::fogStartDistance = 12;
    // A recycled tile lands about 42 units ahead of the ball and 49.5 ahead of the camera, beyond
    // this distance, so the fog hides its jump.
    RenderSettings::fogEndDistance = 45;
    RenderSettings::ambientLight = Color(0.38f, 0.34f, 0.45f);

    GameObject* background = GameObject::Create("Background");
    auto* sky = background->AddComponent<BackgroundImage>();
    sky->topColor = Hex("#2B1055");
    sky->bottomColor = Hex("#F2709C");

    GameObject* rig = GameObject::Create("Main Camera");
    rig->tag = "MainCamera";
    rig->transform().SetPosition({0, 4.2f, -7.5f});
    rig->transform().SetEulerAngles({18, 0, 0});
    auto* camera = rig->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 120;
    camera->backgroundColor = Hex("#2B1055");

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    auto* sunLight = sun->AddComponent<Light>();
    sunLight->intensity = 0.75f;
    sunLight->color = Hex("#FFF2E0");

    const Color tileColors[] = {Hex("#4DD0E1"), Hex("#7E57C2"), Hex("#26A69A"), Hex("#5C6BC0")};
    auto* track = GameObject::Create("Track")->AddComponent<DemoTrack>();
    // Twelve is a multiple of the four colours, so the colour order carries on unbroken when the
    // first tile moves behind the last.
    for (int i = 0; i < 12; ++i) track->tiles.push_back(&Tile(i, tileColors[i % 4])->transform());

    // A glass pillar beside the track shows blending against the tiles and the fog.
    for (int side = -1; side <= 1; side += 2) {
        GameObject* pillar = GameObject::Create("Pillar");
        // A height of 3 centred at 1.5 puts the foot at y = 0. The pillars are not recycled: the
        // ball passes z = 10 at 1.25 seconds and leaves them behind.
        pillar->transform().SetPosition({side * 4.5f, 1.5f, 10});
        pillar->transform().SetLocalScale({0.8f, 3, 0.8f});
        pillar->transform().SetEulerAngles({0, 45, 0});
        auto* glass = pillar->AddComponent<MeshRenderer>(PrimitiveType::Box);
        glass->color = Color(0.7f, 0.9f, 1.0f, 0.45f);
    }

    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetLocalScale(Vec3(0.7f));
    auto* ballMesh = ball->AddComponent<MeshRenderer>(PrimitiveType::Sphere);
    ballMesh->color = Hex("#FFB74D");
    ballMesh->emission = Color(0.25f, 0.12f, 0.02f);
    auto* glow = ball->AddComponent<Light>();
    glow->type = Light::Type::Point;
    glow->color = Hex("#FFA040");
    glow->intensity = 2.2f;
    glow->range = 5;
    auto* hop = ball->AddComponent<DemoBall>();
    hop->cameraRig = &rig->transform();
    track->ball = &ball->transform();

    auto* trail = ball->AddComponent<ParticleSystem>();
    // In world space the sparks stay where they were emitted; in the ball's own space they would
    // move along with it and leave no trail.
    trail->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    trail->main.startLifetime = MinMaxFloat(0.6f, 1.0f);
    trail->main.startSpeed = MinMaxFloat(0.2f, 0.8f);
    trail->main.startSize = MinMaxFloat(0.25f, 0.45f);
    trail->main.startColor = MinMaxColor(Color(1.0f, 0.75f, 0.35f, 0.8f));
    trail->main.maxParticles = 200;
    trail->emission.rateOverTime = 60;
    trail->shape.shapeType = ParticleSystem::ShapeType::Sphere;
    trail->shape.radius = 0.3f;
    trail->sizeOverLifetime.enabled = true;
    trail->sizeOverLifetime.size = Curve::Linear(0, 1, 1, 0);
    trail->colorOverLifetime.enabled = true;
    trail->colorOverLifetime.color = Gradient({{Color::White(), 0}, {Hex("#FF5E62"), 1}}, {{1, 0}, {0, 1}});

    GameObject* shadow = GameObject::Create("Shadow");
    shadow->transform().SetEulerAngles({90, 0, 0});
    hop->shadow = &shadow->transform();
    auto* shadowSprite = shadow->AddComponent<SpriteRenderer>();
    shadowSprite->sprite = GeneratedTextures::CircleSprite(64);
    shadowSprite->color = Color(0.1f, 0.0f, 0.2f, 0.35f);
    shadowSprite->size = {1.0f, 1.0f};
}

/* ---- the UI half ---- */

RectTransform* Rect(GameObject* go, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size,
                    Vec2 pivot = Vec2(0.5f)) {
    // With equal anchors, size is the rect's real size. With anchors apart the rect stretches with
    // its parent and size is added to the stretched extent: {-12, -12} in a parent of 84 by 84
    // gives 72 by 72.
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

GameObject* Ui(const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
               Vec2 size, Vec2 pivot = Vec2(0.5f)) {
    GameObject* go = GameObject::Create(name, parent);
    Rect(go, anchorMin, anchorMax, position, size, pivot);
    return go;
}

Image* Panel(GameObject* go, const Color& color, int radius = 18) {
    auto* image = go->AddComponent<Image>();
    image->sprite = GeneratedTextures::RoundedRectSprite(radius);
    image->type = Image::Type::Sliced;
    image->color = color;
    return image;
}

Text* Label(GameObject* go, const std::string& text, int size,
            TextAnchor alignment = TextAnchor::MiddleCenter, const Color& color = Color::White()) {
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = alignment;
    label->color = color;
    return label;
}

Button* MakeButton(Transform* parent, const std::string& name, const std::string& caption, Vec2 position,
                   Vec2 size, const Color& color) {
    // The position is measured from the parent's top centre, so a negative y goes down. The
    // caption below is a child stretched over the whole face.
    GameObject* go = Ui(name, parent, {0.5f, 1}, {0.5f, 1}, position, size);
    Panel(go, color, 22);
    auto* button = go->AddComponent<Button>();
    GameObject* text = Ui("Text", &go->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Label(text, caption, 30)->bold = true;
    return button;
}

// Fills the progress bar and the radial timer over time.
class DemoMeters : public Component {
  public:
    Image* bar = nullptr;
    Image* timer = nullptr;
    Text* percent = nullptr;
    void Update() override {
        float t = static_cast<float>(Time::time());
        // The sine is first mapped to 0..1, then to 0.15..0.95, so the bar is never quite empty or
        // full.
        float fill = 0.15f + 0.8f * (0.5f + 0.5f * std::sin(t * 0.8f));
        if (bar) bar->fillAmount = fill;
        // One turn takes 4 seconds and starts at 0.55 at time 0, so the first jump back to 0 comes
        // at 1.8 seconds.
        if (timer) timer->fillAmount = std::fmod(t * 0.25f + 0.55f, 1.0f);
        if (percent) percent->text = std::to_string(static_cast<int>(fill * 100)) + "%";
    }
};

// The popup: slides up from below the screen with an exponential ease, and back down when closed.
class DemoPopup : public Component {
  public:
    RectTransform* window = nullptr;
    // The window is put below the screen first, so each opening slides the same way, even if the
    // popup is already showing. It comes to rest 200 above the centre.
    void Open() {
        if (!window) return;
        gameObject()->SetActive(true);
        window->SetAnchoredPosition({0, -1400});
        Tween::AnchorPos(*window, {0, 200}, 0.7f).SetEase(Ease::OutExpo).SetTarget(window);
    }
    // The object is switched off only when the slide has ended; doing it at once would make the
    // window vanish with no motion.
    void Close() {
        if (!window) return;
        GameObject* self = gameObject();
        Tween::AnchorPos(*window, {0, -1400}, 0.45f)
            .SetEase(Ease::InExpo)
            .SetTarget(window)
            .OnComplete([self] { self->SetActive(false); });
    }
};

// Opens the popup half a second in, so a screenshot after a second and a half shows it settled.
class DemoDirector : public Component {
  public:
    DemoPopup* popup = nullptr;
    void Start() override {
        StartRoutine(Run());
        Toast::Show("Welcome to the Velmora engine demo", Toast::kLong);
    }
    // The wait and the 0.7 second slide end at 1.2 seconds, which leaves 0.3 seconds to spare
    // before the screenshot mentioned above.
    Routine Run() {
        co_await Seconds(0.5f);
        if (popup) popup->Open();
    }
};

void BuildUi() {
    GameObject* root = GameObject::Create("DemoCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    Transform* canvas = &root->transform();

    GameObject* title = Ui("Title", canvas, {0.5f, 1}, {0.5f, 1}, {0, -70}, {680, 90});
    auto* titleText =
        Label(title,
              "Velmora <color='#00E031'>Demo</color>\n<size=22><color=#FFD54F>renderer</color> · "
              "<color=#80DEEA>ui</color> · <color=#F48FB1>fx</color></size>",
              44);
    titleText->bold = true;

    // A progress bar (horizontal fill) over a dark track, and a radial timer.
    GameObject* track = Ui("Progress", canvas, {0.5f, 1}, {0.5f, 1}, {-70, -160}, {480, 30});
    Panel(track, Color(0, 0, 0, 0.35f), 14);
    GameObject* fill = Ui("Fill", &track->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* bar = fill->AddComponent<Image>();
    bar->sprite = GeneratedTextures::RoundedRectSprite(14);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->color = Hex("#00E031");
    GameObject* percent = Ui("Percent", &track->transform(), {1, 0.5f}, {1, 0.5f}, {56, 0}, {90, 40});
    auto* percentText = Label(percent, "0%", 26, TextAnchor::MiddleLeft);

    GameObject* timerBack = Ui("TimerBack", canvas, {0.5f, 1}, {0.5f, 1}, {300, -160}, {84, 84});
    auto* ring = timerBack->AddComponent<Image>();
    ring->sprite = GeneratedTextures::CircleSprite(128);
    ring->color = Color(0, 0, 0, 0.35f);
    // 12 smaller than the 84 disc behind it, which leaves a dark rim 6 wide all round.
    GameObject* timer = Ui("Timer", &timerBack->transform(), {0, 0}, {1, 1}, {0, 0}, {-12, -12});
    auto* radial = timer->AddComponent<Image>();
    radial->sprite = GeneratedTextures::CircleSprite(128);
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->fillOrigin = 2;
    radial->color = Hex("#FFD54F");

    auto* meters = root->AddComponent<DemoMeters>();
    meters->bar = bar;
    meters->timer = radial;
    meters->percent = percentText;

    // Buttons: an icon from the icon font beside each caption.
    Button* play = MakeButton(canvas, "PlayButton", "Play", {-170, -250}, {250, 80}, Hex("#43A047"));
    Button* popupButton = MakeButton(canvas, "PopupButton", "Popup", {170, -250}, {250, 80}, Hex("#1E88E5"));
    for (Button* b : {play, popupButton}) {
        GameObject* icon = Ui("Icon", &b->transform(), {0, 0.5f}, {0, 0.5f}, {40, 0}, {44, 44});
        auto* glyph = Label(icon, b == play ? "\xEF\x81\x8B" : "\xEF\x80\x84", 30);  // play, heart
        glyph->font = "icons";
    }
    play->onClick.AddListener([] { Toast::Show("Play pressed"); });

    // A scroll view of 30 rows, clipped to its viewport.
    GameObject* scroll = Ui("ScrollView", canvas, {0.5f, 0}, {0.5f, 0}, {0, 30}, {660, 300}, {0.5f, 0});
    Panel(scroll, Color(0.05f, 0.03f, 0.12f, 0.6f), 20);
    GameObject* viewport = Ui("Viewport", &scroll->transform(), {0, 0}, {1, 1}, {0, 0}, {-24, -24});
    viewport->AddComponent<RectMask>();
    // Anchored and pivoted at the top with no height of its own: the layout gives it one, and it
    // grows downward from the viewport's upper edge.
    GameObject* content = Ui("Content", &viewport->transform(), {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    auto* layout = content->AddComponent<LayoutGroup>();
    layout->spacing = 8;
    // Thirty rows of 64 with 29 gaps of 8 come to 2152, against a viewport 276 high, so there is
    // plenty to scroll.
    layout->fitContent = true;
    for (int i = 1; i <= 30; ++i) {
        GameObject* row =
            Ui("Row" + std::to_string(i), &content->transform(), {0, 1}, {0, 1}, {0, 0}, {612, 64});
        Panel(row, i % 2 ? Color(1, 1, 1, 0.12f) : Color(1, 1, 1, 0.06f), 12);
        GameObject* label = Ui("Label", &row->transform(), {0, 0}, {1, 1}, {20, 0}, {-40, 0});
        // Row 5 shows 5 % 3 + 1 = 3 stars and 90 + 15 = 105 bpm.
        Label(label,
              "Song " + std::to_string(i) + "  <color='#FFD54F'>" +
                  std::string(static_cast<size_t>(i % 3 + 1), '*') + "</color>  <size=20><color=#B0BEC5>" +
                  std::to_string(90 + i * 3) + " bpm</color></size>",
              28, TextAnchor::MiddleLeft);
    }
    auto* scrollRect = scroll->AddComponent<ScrollRect>();
    scrollRect->content = content->GetComponent<RectTransform>();
    scrollRect->viewport = viewport->GetComponent<RectTransform>();

    // The popup, hidden until opened.
    GameObject* popupRoot = Ui("Popup", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* popup = popupRoot->AddComponent<DemoPopup>();
    GameObject* window =
        Ui("Window", &popupRoot->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -1400}, {540, 280});
    Panel(window, Color(0.12f, 0.1f, 0.22f, 0.94f), 28);
    GameObject* heading = Ui("Heading", &window->transform(), {0, 1}, {1, 1}, {0, -42}, {-40, 56});
    Label(heading, "<b>Popup</b>", 38);
    GameObject* body = Ui("Body", &window->transform(), {0, 0.5f}, {1, 0.5f}, {0, 8}, {-60, 110});
    Label(
        body,
        "Slid in with an <color='#00E031'>exponential</color> ease. This text wraps inside its box and keeps "
        "<i>styles</i> per word.",
        24);
    GameObject* close = Ui("Close", &window->transform(), {0.5f, 0}, {0.5f, 0}, {0, 50}, {190, 64});
    Panel(close, Hex("#E53935"), 22);
    auto* closeButton = close->AddComponent<Button>();
    GameObject* closeText = Ui("Text", &close->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Label(closeText, "Close", 28)->bold = true;
    popup->window = window->GetComponent<RectTransform>();
    // Both buttons hold a plain pointer to the popup, so it has to live as long as they do. The
    // opening button sits outside the popup and so stays usable after Close has switched the popup
    // off.
    closeButton->onClick.AddListener([popup] { popup->Close(); });
    popupButton->onClick.AddListener([popup] { popup->Open(); });

    auto* director = root->AddComponent<DemoDirector>();
    director->popup = popup;
}

}  // namespace

void RegisterDemoScene() {
    SceneManager::Register("Demo", [] {
        BuildWorld();
        BuildUi();
    });
}
