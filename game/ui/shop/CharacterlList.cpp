/*
 * Runs the ball page around one number, selectedid_, the highlighted tile. Enabling the page sets
 * it from the stored ball, and a click moves it without storing anything. The stored choice
 * changes when the player presses select or when a ball is unlocked. Buying with diamonds and
 * watching a video both end in UnlockBall, which works on the tile highlighted at that moment.
 */
#include "game/ui/shop/CharacterlList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/CoreData.h"
#include "game/data/RemoteVariables.h"
#include "game/data/Util.h"
#include "game/services/AdRewardReceivers.h"
#include "game/services/AdsManager.h"
#include "game/ui/shop/ShopWallet.h"
#include "game/ui/shop/ThreeDView.h"

bool CharacterlList::IsVideoBall(int id) {
    return std::find(videoItems.begin(), videoItems.end(), id) != videoItems.end();
}

void CharacterlList::Awake() {
    instance = this;
    character.clear();
    if (!ballContainer) return;
    // The position among the children becomes the ball number, so nothing but tiles may be put
    // into the container.
    for (engine::Transform* tile : ballContainer->transform().children()) character.push_back(tile->gameObject());
}

void CharacterlList::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CharacterlList::Start() {
    if (priceText) priceText->text = std::to_string(RemoteVariables::CharacterPrice);
}

// Gives null for a number outside the grid as well as for a missing child, so callers test just
// the result.
engine::GameObject* CharacterlList::Part(int id, const char* name) const {
    if (id < 0 || id >= static_cast<int>(character.size())) return nullptr;
    engine::Transform* part = character[id]->transform().Find(name);
    return part ? part->gameObject() : nullptr;
}

void CharacterlList::SetBackground(int id, const engine::Color& color) {
    if (id < 0 || id >= static_cast<int>(character.size())) return;
    if (auto* image = character[id]->GetComponent<engine::Image>()) image->color = color;
}

void CharacterlList::OnEnable() {
    engine::Ref<CharacterlList> self(this);
    // The reward receiver is a single shared slot, taken while the page is enabled and emptied in
    // OnDisable. A video reward thus reaches the list only while its page is showing.
    AdRewardReceivers::ballListUnlock = [self] {
        if (self) self->UnlockBall();
    };
    // The page may have been closed with a ball highlighted but not selected, so the old tile is
    // repainted before the stored number replaces it.
    SetBackground(selectedid_, normal);
    const int stored = CoreData::GetSelectedBall();
    // A stored number is outside input: a ball that is not on the page counts as the first one.
    selectedid_ = stored >= 0 && stored < static_cast<int>(character.size()) ? stored : 0;
    for (int id = 0; id < static_cast<int>(character.size()); ++id) {
        engine::GameObject* lock = Part(id, "Lock");
        engine::GameObject* check = Part(id, "check");
        if (CoreData::IsOpenBall(id)) {
            if (lock) lock->SetActive(false);
            if (check) check->SetActive(id == selectedid_);
            if (id == selectedid_) SetBackground(id, selected);
        } else if (IsVideoBall(id)) {
            // Only the glyph of a locked video ball is changed; the other locked tiles keep the
            // badge they were built with.
            if (lock)
                if (auto* glyph = lock->GetComponentInChildren<engine::Text>(true)) glyph->text = lockVideo;
            if (check) check->SetActive(false);
        }
    }
    if (ThreeDView::instance) ThreeDView::instance->SetCharacter(selectedid_);
    ShowButtonsFor(selectedid_);
}

void CharacterlList::OnDisable() { AdRewardReceivers::ballListUnlock = nullptr; }

void CharacterlList::Click(int id) {
    if (id < 0 || id >= static_cast<int>(character.size())) return;
    if (ThreeDView::instance) ThreeDView::instance->SetCharacter(id);
    if (SoundManager::instance) SoundManager::instance->PlaySelect();
    // The old tile is repainted before the new one. In the other order, clicking the highlighted
    // tile again would leave it in the normal colour.
    SetBackground(selectedid_, normal);
    SetBackground(id, selected);
    selectedid_ = id;
    ShowButtonsFor(id);
}

void CharacterlList::ShowButtonsFor(int id) {
    // The three conditions exclude each other: owned gives select, locked gives either video or
    // buy. Ownership is read afresh on each call, so it must be stored before this runs.
    const bool owned = CoreData::IsOpenBall(id);
    if (selectedBtn) selectedBtn->SetActive(owned);
    if (videoBtn) videoBtn->SetActive(!owned && IsVideoBall(id));
    if (purchaseBtn) purchaseBtn->SetActive(!owned && !IsVideoBall(id));
}

void CharacterlList::SelectCharacter() {
    CoreData::SetSelectedBall(selectedid_);
    Close();
}

void CharacterlList::PayDiamonds() {
    const int price = RemoteVariables::CharacterPrice;
    const int balance = ShopWallet::Balance();
    // With a price of 300 and a balance of 120 the player is told that 180 are missing and nothing
    // is spent. A balance equal to the price is enough.
    if (balance < price) {
        Util::ShowNeedMore(price - balance);
        return;
    }
    ShopWallet::Change(-price, Income_Type::NONE);
    UnlockBall();
}

void CharacterlList::PlayVideo() {
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
    // Nothing is unlocked here; that is left to the receiver registered in OnEnable.
    if (AdsManager::instance) AdsManager::instance->ShowRewardAds(VIDEOREWARD::UNLOCKBALL, nullptr, true);
}

void CharacterlList::UnlockBall() {
    if (engine::GameObject* lock = Part(selectedid_, "Lock")) lock->SetActive(false);
    CoreData::SetOpenBall(selectedid_, true);
    // An unlocked ball also becomes the stored choice, so the player need not press select, and
    // the page stays open.
    CoreData::SetSelectedBall(selectedid_);
    for (int id = 0; id < static_cast<int>(character.size()); ++id)
        if (engine::GameObject* check = Part(id, "check")) check->SetActive(id == selectedid_);
    ShowButtonsFor(selectedid_);  // owned now: only the select button
}

void CharacterlList::Close() {
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
    // The page is hidden before showHome runs, so the home page does not come up with this one
    // still active.
    gameObject()->SetActive(false);
    if (showHome) showHome();
}
