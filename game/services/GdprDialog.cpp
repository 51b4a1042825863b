#include "game/services/GdprDialog.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/World.h"
#include "game/services/AdsManager.h"

using engine::GameObject;

namespace {

GameObject* Panel(const std::string& name, engine::Transform* parent, engine::Vec2 size,
                  engine::Vec2 position, engine::Color color) {
    GameObject* obj = GameObject::Create(name, parent);
    auto* rect = obj->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    obj->AddComponent<engine::Image>()->color = color;
    return obj;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vec2 size,
                    engine::Vec2 position, const std::string& text, int fontSize, engine::Color color) {
    GameObject* obj = GameObject::Create(name, parent);
    auto* rect = obj->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    auto* label = obj->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vec2 position,
                           const std::string& caption, engine::Color color) {
    GameObject* obj = Panel(name, parent, {250, 90}, position, color);
    Label("Text", &obj->transform(), {250, 90}, {0, 0}, caption, 34, engine::Color::Hex("#FFFFFF"));
    return obj->AddComponent<engine::Button>();
}

}  // namespace

GameObject* GdprDialog::Build(AdsManager& manager) {
    engine::BuildScope scope;  // the fields below are set before the popup wakes
    GameObject* root = GameObject::Create("GDPR", &manager.transform());
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::Canvas>()->sortOrder = kSortOrder;

    GameObject* backdrop = GameObject::Create("Background", &root->transform());
    backdrop->AddComponent<engine::RectTransform>()->Stretch();
    auto* bg = backdrop->AddComponent<engine::Image>();
    bg->color = engine::Color(0, 0, 0, 0.7f);

    GameObject* window =
        Panel("Window", &root->transform(), {640, 620}, {0, 0}, engine::Color::Hex("#24203A"));
    Label("Title", &window->transform(), {580, 80}, {0, 230}, "Your privacy", 44,
          engine::Color::Hex("#FFD166"));
    Label("Message", &window->transform(), {580, 300}, {0, 40},
          "We show adverts to keep the game free. With your consent they can be chosen to suit you; "
          "without it you still see adverts, only less relevant ones. You can play either way.",
          28, engine::Color::Hex("#FFFFFF"));

    auto* dialog = root->AddComponent<GdprDialog>();
    dialog->bg = bg;
    dialog->animate = PopUpAnimate::FADEIN;
    dialog->destroyOnClose = false;
    dialog->acceptButton =
        MakeButton("Accept", &window->transform(), {140, -220}, "Accept", engine::Color::Hex("#00B84A"));
    dialog->declineButton =
        MakeButton("Decline", &window->transform(), {-140, -220}, "Decline", engine::Color::Hex("#5A5670"));

    engine::Ref<AdsManager> owner(&manager);
    dialog->acceptButton->onClick.AddListener([owner] {
        PlayButtonSound();
        if (owner) owner->PER();
    });
    dialog->declineButton->onClick.AddListener([owner] {
        PlayButtonSound();
        if (owner) owner->RAN();
    });
    root->SetActive(false);
    return root;
}
