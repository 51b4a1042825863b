/*
 * Builds one canvas holding the advert and store cards, then refreshes both each frame. Polling
 * from here, not from the cards themselves, lets a hidden card come back.
 */
#include "app/cards/ServiceCards.h"

#include "app/cards/AdvertCard.h"
#include "app/cards/StoreCard.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

ServiceCards* ServiceCards::instance = nullptr;

ServiceCards* ServiceCards::Create() {
    BuildScope scope;
    GameObject* root = GameObject::Create("ServiceCards");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortOrder = kSortOrder;
    auto* cards = root->AddComponent<ServiceCards>();
    cards->advert_ = AdvertCard::Build(root);
    cards->store_ = StoreCard::Build(root);
    DontDestroyOnLoad(root);
    return cards;
}

void ServiceCards::OnDestroy() {
    // A newer canvas may already have taken the pointer, which then stays.
    if (instance == this) instance = nullptr;
}

void ServiceCards::Update() {
    advert_->Refresh();
    store_->Refresh();
}
