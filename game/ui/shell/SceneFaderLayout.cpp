/*
 * Builds the scene fader's object tree in code and hands the parts to SceneFader's fields: one
 * canvas with a dim overlay, the fade image, a loading caption and the download bar. Creation
 * order matters, since later siblings draw in front: caption and bar must stay visible over the
 * black image. The canvas is left switched off until SceneFader needs it for a transition or a
 * blocking wait.
 */
#include "game/ui/shell/SceneFaderLayout.h"

#include "engine/core/GameObject.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/shell/PopupLayout.h"
#include "game/ui/shell/SceneFader.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using L = PopupLayout;

namespace {

engine::Image* FullScreen(const std::string& name, engine::Transform* parent, Color color) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// A card low on the screen: the title, a rounded track with its fill and the percentage.
GameObject* BuildLoadingBar(engine::Transform* parent, SceneFader& fader) {
    GameObject* bar = L::Child("LoadingBar", parent, {0.5f, 0.0f}, {0, 230}, {600, 190});
    L::Rounded(bar, Color(0.118f, 0.110f, 0.227f, 1), 36)->raycastTarget = false;  // opaque over any screen
    L::Label("Title", &bar->transform(), {0.5f, 1.0f}, {0, -44}, {520, 48}, "Downloading song", 32, true,
             L::kInk, "DOWNLOADING");
    // Track and percentage share a row: with centred pivots the track spans -260 to 180 across the
    // card and the label 181 to 291, inside the card's right edge at 300.
    GameObject* track = L::Child("Track", &bar->transform(), {0.5f, 0.0f}, {-40, 58}, {440, 30});
    L::Rounded(track, Color(1, 1, 1, 0.14f), 15)->raycastTarget = false;
    GameObject* fill = L::Child("Fill", &track->transform(), {0.5f, 0.5f}, {0, 0}, {440, 30});
    engine::Image* progress = L::Rounded(fill, L::kMint, 15);
    // A filled image draws only the fillAmount share of its width: at 0.5 the bar shows 220 of its
    // 440 units.
    progress->type = engine::Image::Type::Filled;
    progress->fillMethod = engine::Image::FillMethod::Horizontal;
    progress->fillAmount = 0;
    progress->raycastTarget = false;
    fader.loadingProgress = progress;
    fader.percent =
        L::Label("Percent", &bar->transform(), {0.5f, 0.0f}, {236, 58}, {110, 48}, "", 32, true, L::kInk);
    return bar;
}

}  // namespace

SceneFader* SceneFaderLayout::Build() {
    GameObject* root = GameObject::Create("SceneFader");
    auto* fader = root->AddComponent<SceneFader>();  // a duplicate removes its whole object as it wakes

    GameObject* layer = GameObject::Create("Canvas", &root->transform());
    layer->AddComponent<engine::RectTransform>();
    layer->AddComponent<engine::Canvas>()->sortOrder = kSortOrder;
    fader->canvas = layer;

    engine::Image* overlay = FullScreen("Overlay", &layer->transform(), Color(0, 0, 0, 0.45f));
    fader->overlay = overlay->gameObject();
    fader->img = FullScreen("Fade", &layer->transform(), Color(0, 0, 0, 0));
    fader->text = L::Label("LoadingText", &layer->transform(), {0.5f, 0.0f}, {0, 150}, {600, 60},
                           "Loading...", 34, false, L::kSoftInk, "LOADING")
                      ->gameObject();
    fader->loadingBar = BuildLoadingBar(&layer->transform(), *fader);
    // Goes from 0 at 0 to 1 at 1, so FadeOut reads it forwards and FadeIn backwards.
    fader->curve = engine::Curve::EaseInOut(0, 0, 1, 1);

    // Each part is switched off by itself as well as through the layer, so turning the canvas on
    // for a fade does not bring up the overlay too.
    fader->overlay->SetActive(false);
    fader->text->SetActive(false);
    fader->loadingBar->SetActive(false);
    layer->SetActive(false);
    return fader;
}
