/*
 * Builds the advert card's widgets once, then redraws them from the advert network's state.
 * ServiceCards calls Refresh each frame from outside, so a hidden card still notices an advert.
 * The close button and the back key both end in Close, which tells the network how the advert
 * ended. The card keeps only the kind it last drew and the countdown's length; the rest is read
 * afresh from the network.
 */
#include "app/cards/AdvertCard.h"

#include <cmath>

#include "app/cards/CardWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Configuration.h"

using namespace engine;

AdvertCard* AdvertCard::Build(GameObject* parent) {
    GameObject* root = CardWidgets::Backdrop("AdvertCard", parent);
    auto* card = root->AddComponent<AdvertCard>();
    GameObject* panel = CardWidgets::Panel(root, {600, 820});
    card->title_ = CardWidgets::Label("Title", panel, "Advertisement", 48, {0, 320}, {540, 80});
    card->title_->bold = true;
    card->ring_ = CardWidgets::Ring(panel, {0, 40}, 340);
    card->countdown_ = CardWidgets::Label("Countdown", panel, "", 160, {0, 40}, {300, 220});
    card->countdown_->bold = true;
    card->hint_ = CardWidgets::Label("Hint", panel, "", 28, {0, -200}, {540, 80});
    card->hint_->color = CardWidgets::kLabel.WithAlpha(0.7f);
    card->close_ =
        CardWidgets::RoundButton("Close", panel, "Close", CardWidgets::kMuted, {0, -320}, {320, 96});
    card->close_->onClick.AddListener([card] { card->Close(); });
    // Asked of the network itself, so the key is the card's from the advert's first frame on.
    card->backStep_ = Configuration::AddBackStep(BackStep::Advert, [card] { return card->TakeBackKey(); });
    root->SetActive(false);
    return card;
}

// The registered step holds a bare pointer to the card, so it has to go when the card does. A zero
// handle means that none is registered.
void AdvertCard::OnDestroy() {
    if (backStep_) Configuration::RemoveBackStep(backStep_);
    backStep_ = 0;
}

bool AdvertCard::TakeBackKey() {
    if (!Services::adverts().isShowing()) return false;
    Close();
    return true;
}

// Rounding up holds the number at 1 until the time has fully run out: 4.2 gives 5, 0.3 gives 1,
// and zero or a negative time gives 0.
std::string AdvertCard::CountdownText(float remainingSeconds) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, remainingSeconds))));
}

bool AdvertCard::shown() const { return gameObject()->activeSelf(); }

void AdvertCard::Refresh() {
    AdvertNetwork& ads = Services::adverts();
    AdKind kind = ads.isShowing() ? ads.showingKind() : AdKind::None;
    if (kind == AdKind::None) {
        if (shown()) gameObject()->SetActive(false);
        kind_ = AdKind::None;
        return;
    }
    float remaining = ads.remainingSeconds();
    if (kind != kind_ || !shown()) {  // a new advert: start the ring full
        kind_ = kind;
        total_ = remaining;
        title_->text = kind == AdKind::Rewarded ? "Rewarded video" : "Advertisement";
        gameObject()->SetActive(true);
    }
    // The total never falls below the time left, so the fill cannot pass 1. With a total of 30 s,
    // 7.5 s left fills a quarter of the ring.
    total_ = std::max(total_, remaining);
    const bool over = remaining <= 0.0f;
    countdown_->text = CountdownText(remaining);
    ring_->fillAmount = total_ > 0.0f ? remaining / total_ : 0.0f;
    if (kind == AdKind::Rewarded)
        hint_->text = over ? "Reward earned" : "Watch to the end to earn the reward";
    else
        hint_->text = over ? "" : "The advert ends in a moment";
    close_->GetComponent<Image>()->color = over ? CardWidgets::kAccent : CardWidgets::kMuted;
}

void AdvertCard::Close() {
    AdvertNetwork& ads = Services::adverts();
    // A press that arrives after the advert has ended must neither skip nor finish anything.
    if (!ads.isShowing()) return;
    if (ads.remainingSeconds() > 0.0f)
        ads.Skip();
    else
        ads.Finish();
    Refresh();  // hide now, not a frame later
}
