/*
 * Runs the diamond shop while it is open and pays for completed purchases even when it is not. The
 * video reward lives in Configuration, so its growth outlasts the popup; the label only follows
 * it. A watched video comes back through the shared receiver set in Start, which raises the next
 * reward and plays the count and the coin burst. Store purchases go out through InAppPurchaser,
 * and CompletedPurchase, being static, pays them from the pack table without needing an open shop.
 */
#include "game/ui/shop/Shop.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Configuration.h"
#include "game/data/RemoteVariables.h"
#include "game/data/Util.h"
#include "game/services/AdRewardReceivers.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticHelper.h"
#include "game/services/InAppPurchaser.h"
#include "game/services/ShopPacks.h"
#include "game/ui/rewards/CoinBurst.h"
#include "game/ui/shell/PopupLayout.h"
#include "game/ui/shop/ShopWallet.h"

namespace {

int CurrentBonus() { return Configuration::instance ? Configuration::instance->diamondsVideoBonus : 0; }

std::string BonusLabel(int bonus) { return "+" + std::to_string(bonus); }

}  // namespace

engine::Transform* Shop::Package(int id) const {
    engine::Transform* w = window();
    return w ? w->Find("Package" + std::to_string(id)) : nullptr;
}

void Shop::SetNeedMore(int x) {
    if (!title) return;
    std::string text = PopupLayout::Localized("NEED_MORE_DIAMONDS", "You need {0} more diamonds");
    size_t at = text.find("{0}");
    // A shortfall of 30 gives "You need 30 more diamonds". A translation without the mark is shown
    // as it stands, with no number.
    if (at != std::string::npos) text.replace(at, 3, std::to_string(x));
    title->text = text;
}

void Shop::Start() {
    instance = this;
    if (Configuration::instance) Configuration::instance->SetCurrentLocation(LOCATION_NAME::SHOP, true);
    // A reward never set yet is the first one, so the first video pays what the pack shows.
    if (Configuration::instance && Configuration::instance->diamondsVideoBonus == 0)
        Configuration::instance->diamondsVideoBonus = RemoteVariables::DiamondsVideoBonus;
    if (diamondBonusText) diamondBonusText->text = BonusLabel(CurrentBonus());
    // If adverts were already removed, the row is hidden at once and the diamond packs close the
    // gap.
    if (Configuration::instance && Configuration::instance->isNoAds) UpdateNoAds();
    AnalyticHelper::IAP_Impression();
    originalPrice.assign(5, "");
    for (const ShopPack& pack : ShopPacks::All())
        originalPrice[pack.id - 1] = engine::Services::store().PriceText(pack.productId);
    engine::Ref<Shop> self(this);
    AdRewardReceivers::shopIncreaseBonus = [self] {
        if (self) self->IncreaseDiamondsVideoBonus();
    };
}

void Shop::OnDestroy() {
    // If a newer shop has taken over the instance, the receiver is that shop's too, and the old
    // one must leave both alone.
    if (instance != this) return;
    instance = nullptr;
    AdRewardReceivers::shopIncreaseBonus = nullptr;
}

void Shop::ShowAds() {
    PlayButtonSound();
    if (AdsManager::instance) AdsManager::instance->ShowRewardAds(VIDEOREWARD::GETDIAMOND, nullptr, true);
}

void Shop::IncreaseDiamondsVideoBonus() {
    if (!Configuration::instance) return;
    int& bonus = Configuration::instance->diamondsVideoBonus;
    if (bonus == 0) bonus = RemoteVariables::DiamondsVideoBonus;
    int next = bonus + kBonusStep;
    // The reward climbs in steps of 5 and 40 is still allowed: 35 leads to 40, but 40 would lead
    // to 45 and so returns to the starting reward.
    if (next > kMaxBonus) next = RemoteVariables::DiamondsVideoBonus;
    // A count still running from an earlier video is stopped first, or two routines would write
    // different numbers to the same label.
    StopRoutine(counting_);
    counting_ = StartRoutine(CountBonus(bonus, next));
    // Writes through the reference into Configuration. The routine has its own copies of both
    // amounts, so it still counts from the old one.
    bonus = next;
    // The ads manager has just credited the video's diamonds: they burst out of the video pack.
    CoinBurst::Play(diamondBonusText ? &diamondBonusText->transform() : &transform());
}

engine::Routine Shop::CountBonus(int from, int to) {
    // The count lasts about a second whatever the distance, and runs downwards when the reward
    // starts over. From 10 to 15, t = 0.5 gives 12.5, shown as 12.
    for (float t = 0; t < 1; t += engine::Time::deltaTime()) {
        if (diamondBonusText) diamondBonusText->text = BonusLabel(static_cast<int>(from + (to - from) * t));
        co_await engine::NextFrame();
    }
    // The loop ends without drawing t = 1, so the exact final amount is written here.
    if (diamondBonusText) diamondBonusText->text = BonusLabel(to);
}

void Shop::UpdateNoAds() {
    engine::Transform* removeAds = Package(ShopPacks::kRemoveAds);
    if (!removeAds) return;
    removeAds->gameObject()->SetActive(false);
    auto* freed = removeAds->gameObject()->GetComponent<engine::RectTransform>();
    // Pack 2 takes the hidden row's place and each later pack lies 100 lower, pack 5 at 300 below
    // it. The places are measured from the hidden row, not from the packs' own, so calling this
    // again moves nothing further.
    for (int id = 2; id <= 5; ++id) {
        engine::Transform* pack = Package(id);
        auto* rect = pack ? pack->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
        if (rect && freed)
            rect->SetAnchoredPosition(freed->anchoredPosition() - engine::Vec2(0, 100.0f * (id - 2)));
    }
}

void Shop::PurchasePackage(int id) {
    PlayButtonSound();
    if (InAppPurchaser::instance) InAppPurchaser::instance->BuyProduct(id);
    engine::Transform* label = Package(id) ? Package(id)->Find("Text") : nullptr;
    auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
    const std::string price = id >= 1 && id <= static_cast<int>(originalPrice.size()) ? originalPrice[id - 1] : "";
    // The click is reported even without a purchaser. An id outside the price list is reported
    // with an empty price.
    AnalyticHelper::IAP_Click(InAppPurchaser::GetProductID(id), text ? text->text : "", price);
}

void Shop::CompletedPurchase(int id) {
    const ShopPack* pack = ShopPacks::ForId(id);
    // An unknown id ends here, with neither payment nor a thank-you message.
    if (!pack) return;
    if (id == ShopPacks::kRemoveAds) {
        if (Configuration::instance) Configuration::instance->AddNoAds();
        if (instance) instance->UpdateNoAds();
    } else {
        // The amount comes from the pack table, not from the label on the row.
        ShopWallet::Change(pack->diamonds, Income_Type::IAP);
    }
    Util::ShowMessage(PopupLayout::Localized("PURCHASE_SUCCESS", "Purchase complete.\nThank you!"), 0);
}
