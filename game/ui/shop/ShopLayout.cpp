/*
 * Builds the shop, the free-diamonds popup and the remove-ads offer in code and registers their
 * builders under the names of the prefabs. Each builder makes a framed window, adds the popup's
 * component to its root, hands over the texts that the component will fill, and connects the
 * buttons to its methods. The child names are part of the contract: Shop looks up its rows and
 * labels by path. Texts that depend on the current reward are placeholders here and are written by
 * the component's Start.
 */
#include "game/ui/shop/ShopLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/ShopPacks.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/shell/PopupLayout.h"
#include "game/ui/shop/AdsPurchase.h"
#include "game/ui/shop/NeedDiamonds.h"
#include "game/ui/shop/Shop.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using L = PopupLayout;
using Look = InGameLook;

namespace {

constexpr const char* kIconNoAds = "\xEF\x81\x9E";  // U+F05E ban
constexpr float kFirstRow = -220;                   // Package0's centre below the window's top

// One pack's row: its icon, its "Text" and its "Buy" button labelled `action`.
engine::Button* PackRow(Transform* window, int id, const char* icon, Color iconColor, const std::string& text,
                        const std::string& action, Color actionColor) {
    // The row's name and its "Text" child are what Shop::Package and PurchasePackage search for.
    // The id also sets the height: row 0 is centred at -220 and each next id lies one row spacing
    // lower, so a skipped id leaves a gap.
    GameObject* row = L::Child("Package" + std::to_string(id), window, {0.5f, 1.0f},
                               {0, kFirstRow - ShopLayout::kRowSpacing * id}, {580, 88});
    // The row's background ignores presses; buying is done with the button at its right end.
    L::Rounded(row, L::kMuted, 28)->raycastTarget = false;
    L::Icon(L::Child("Icon", &row->transform(), {0.0f, 0.5f}, {52, 0}, {64, 64}), icon, 40, iconColor);
    engine::Text* label = L::Label("Text", &row->transform(), {0.0f, 0.5f}, {200, 0}, {200, 64}, text, 38, true,
                                   L::kInk);
    label->alignment = engine::TextAnchor::MiddleLeft;
    return L::Pill("Buy", &row->transform(), {1.0f, 0.5f}, {-110, 0}, {196, 72}, actionColor, action);
}

GameObject* BuildShop(Transform* parent) {
    L::Frame f = L::Build("Shop", parent, {640, 820}, Look::kGem, Look::kGemColor, "");
    auto* shop = f.root->AddComponent<Shop>();
    shop->bg = f.backdrop;
    shop->animate = PopUpAnimate::SLIDEDOWN;
    shop->destroyOnClose = true;
    Transform* w = &f.window->transform();
    // No language key: the title is replaced by the shortfall when the shop opens for one.
    shop->title = L::Label("Title", w, {0.5f, 1.0f}, {0, -118}, {520, 64}, L::Localized("SHOP", "Shop"), 40,
                           true, L::kInk);
    // The button handlers share this Ref and test it before each use, so a press that outlives the
    // popup is dropped.
    engine::Ref<Shop> self(shop);

    // "+0" is shown only until Shop::Start writes the current video reward.
    engine::Button* video = PackRow(w, 0, Look::kVideo, L::kPink, "+0", L::Localized("FREE", "Free"), L::kPink);
    // PackRow returns the button, so the label is fetched by its path. The result is used
    // unchecked: the names here and in PackRow must change together.
    shop->diamondBonusText = w->Find("Package0/Text")->gameObject()->GetComponent<engine::Text>();
    video->onClick.AddListener([self] {
        if (self) self->ShowAds();
    });
    // Each row is placed by the pack's id, so the order of the table does not affect the look of
    // the shop.
    for (const ShopPack& pack : ShopPacks::All()) {
        const bool noAds = pack.id == ShopPacks::kRemoveAds;
        // The remove-ads pack shows words and the ban icon where the others show a gem and their
        // amount. The price on the button is the store's own text for that product.
        engine::Button* buy =
            PackRow(w, pack.id, noAds ? kIconNoAds : Look::kGem, noAds ? L::kGold : Look::kGemColor,
                    noAds ? L::Localized("REMOVE_ADS", "Remove ads") : ShopPacks::Label(pack.diamonds),
                    engine::Services::store().PriceText(pack.productId), L::kMint);
        // The handler keeps its own copy of the id and so does not depend on the loop's pack
        // reference.
        const int id = pack.id;
        buy->onClick.AddListener([self, id] {
            if (self) self->PurchasePackage(id);
        });
    }
    L::CloseCross(w)->onClick.AddListener([self] {
        if (self) self->Close();
    });
    return f.root;
}

GameObject* BuildNeedDiamonds(Transform* parent) {
    L::Frame f = L::Build("NeedDiamonds", parent, {600, 460}, Look::kGem, Look::kGemColor, "");
    auto* popup = f.root->AddComponent<NeedDiamonds>();
    popup->bg = f.backdrop;
    popup->destroyOnClose = true;
    // Left empty because NeedDiamonds::Start writes the whole line; without this pointer it would
    // write nothing.
    popup->bonusText = L::Label("Bonus", &f.window->transform(), {0.5f, 0.5f}, {0, 30}, {520, 120}, "", 48, true,
                                Look::kGemColor);
    engine::Ref<NeedDiamonds> self(popup);
    L::Pill("OkBtn", &f.window->transform(), {0.5f, 0.0f}, {0, 90}, {300, 96}, L::kSky, "OK", "OK")
        ->onClick.AddListener([self] {
            if (self) self->Close();
        });
    return f.root;
}

GameObject* BuildAdsPurchase(Transform* parent) {
    L::Frame f = L::Build("AdsPurchase", parent, {600, 520}, kIconNoAds, L::kGold, "Remove ads", "REMOVE_ADS");
    auto* popup = f.root->AddComponent<AdsPurchase>();
    popup->bg = f.backdrop;
    popup->destroyOnClose = true;
    // AdsPurchase has no constructor that sets its back step, as Shop has, so it is set here.
    popup->backStep = BackStep::RemoveAdsOffer;
    Transform* w = &f.window->transform();
    L::Label("Body", w, {0.5f, 0.5f}, {0, 20}, {520, 120}, "Play every song without adverts, for good.", 32,
             false, L::kSoftInk);
    engine::Ref<AdsPurchase> self(popup);
    L::Pill("Buy", w, {0.5f, 0.0f}, {0, 90}, {320, 96}, L::kMint,
            engine::Services::store().PriceText(ShopPacks::ForId(ShopPacks::kRemoveAds)->productId))
        ->onClick.AddListener([self] {
            if (self) self->PurchaseButton();
        });
    L::CloseCross(w)->onClick.AddListener([self] {
        if (self) self->Close();
    });
    return f.root;
}

}  // namespace

// Hands over the builder functions without calling them. It has to run before any of the three
// popups is requested by name, and a changed name must be changed for its callers too.
void ShopLayout::RegisterPopups() {
    engine::Prefabs::Register("Shop", BuildShop);
    engine::Prefabs::Register("NeedDiamonds", BuildNeedDiamonds);
    engine::Prefabs::Register("AdsPurchase", BuildAdsPurchase);
}
