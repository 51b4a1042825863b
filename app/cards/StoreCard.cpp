/*
 * Shows a confirmation card while the simulated store has a purchase pending and passes the
 * player's answer back to it. Refresh, called each frame by ServiceCards, follows the store; Buy
 * and Cancel settle the purchase and then call Refresh, so the card need not wait for the next
 * frame. The back key counts as Cancel. With another kind of store the card stays hidden.
 */
#include "app/cards/StoreCard.h"

#include <cctype>

#include "app/cards/CardWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Configuration.h"

using namespace engine;

StoreCard* StoreCard::Build(GameObject* parent) {
    GameObject* root = CardWidgets::Backdrop("StoreCard", parent);
    auto* card = root->AddComponent<StoreCard>();
    GameObject* panel = CardWidgets::Panel(root, {600, 560});
    Text* title = CardWidgets::Label("Title", panel, "Confirm purchase", 44, {0, 200}, {540, 70});
    title->bold = true;
    card->product_ = CardWidgets::Label("Product", panel, "", 40, {0, 80}, {540, 70});
    card->price_ = CardWidgets::Label("Price", panel, "", 64, {0, -20}, {540, 90});
    card->price_->bold = true;
    card->price_->color = CardWidgets::kAccent;
    Button* cancel =
        CardWidgets::RoundButton("Cancel", panel, "Cancel", CardWidgets::kMuted, {-140, -180}, {240, 96});
    Button* buy = CardWidgets::RoundButton("Buy", panel, "Buy", CardWidgets::kAccent, {140, -180}, {240, 96});
    cancel->onClick.AddListener([card] { card->Cancel(); });
    buy->onClick.AddListener([card] { card->Buy(); });
    // Asked of the store itself, so the key is the card's from the purchase's first frame on.
    engine::Ref<StoreCard> self(card);
    card->backStep_ = Configuration::AddBackStep(BackStep::Advert, [self] { return self && self->TakeBackKey(); });
    root->SetActive(false);
    return card;
}

void StoreCard::OnDestroy() {
    if (backStep_) Configuration::RemoveBackStep(backStep_);
    backStep_ = 0;
}

bool StoreCard::TakeBackKey() {
    SimulatedStore* s = store();
    if (!s || !s->isPending()) return false;
    Cancel();
    return true;
}

// Turns an id into a readable title: a run of separators becomes one space, leading ones are
// dropped, each word gets a capital, and a digit right after a letter starts a new word. So
// remove_ads gives Remove Ads and coins500 gives Coins 500.
std::string StoreCard::ProductName(const std::string& productId) {
    std::string name;
    for (size_t i = 0; i < productId.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(productId[i]);
        if (c == '_' || c == '-' || c == '.') {
            if (!name.empty() && name.back() != ' ') name += ' ';
            continue;
        }
        // Looks at the id, not at the name built so far, so pack_10 gets only the separator's
        // space.
        bool digitAfterLetter =
            std::isdigit(c) && i > 0 && std::isalpha(static_cast<unsigned char>(productId[i - 1]));
        if (digitAfterLetter) name += ' ';
        name += static_cast<char>(name.empty() || name.back() == ' ' ? std::toupper(c) : c);
    }
    return name;
}

// Gives null when the service is another kind of store, so callers test the result before using
// it.
SimulatedStore* StoreCard::store() { return dynamic_cast<SimulatedStore*>(&Services::store()); }

bool StoreCard::shown() const { return gameObject()->activeSelf(); }

void StoreCard::Refresh() {
    SimulatedStore* s = store();
    if (!s || !s->isPending()) {
        if (shown()) gameObject()->SetActive(false);
        // Forgetting the product makes the next purchase fill in the texts again, even for the
        // same id.
        showing_.clear();
        return;
    }
    if (showing_ != s->pendingProduct()) {
        showing_ = s->pendingProduct();
        product_->text = ProductName(showing_);
        price_->text = s->PriceText(showing_);
    }
    if (!shown()) gameObject()->SetActive(true);
}

void StoreCard::Buy() {
    if (SimulatedStore* s = store()) s->Complete();
    Refresh();
}

void StoreCard::Cancel() {
    if (SimulatedStore* s = store()) s->Cancel();
    Refresh();
}
