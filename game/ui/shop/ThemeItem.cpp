#include "game/ui/shop/ThemeItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/CoreData.h"
#include "game/data/RemoteVariables.h"
#include "game/data/Util.h"
#include "game/services/AdsManager.h"
#include "game/ui/shop/ShopWallet.h"
#include "game/ui/shop/ThemeList.h"

namespace {

void ButtonSound() {
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
}

}  // namespace

void ThemeItem::OnEnable() {
    if (CoreData::IsOpenTheme(id)) {
        UnlockTheme();
        if (CoreData::GetSelectedTheme() == id) SelectTheme(false);
    }
    if (priceText) priceText->text = std::to_string(RemoteVariables::ThemePrice);
}

void ThemeItem::UnlockTheme() {
    for (engine::GameObject* icon : lockedIcons) icon->SetActive(false);
    CoreData::SetOpenTheme(id, true);
    status = THEME_STATUS::OPENED;
}

void ThemeItem::ShowSelected(bool shown) {
    for (engine::GameObject* icon : selectedIcons) icon->SetActive(shown);
}

void ThemeItem::SelectTheme(bool sound) {
    if (sound && SoundManager::instance) SoundManager::instance->PlaySelect();
    if (ThemeList::instance) ThemeList::instance->UnSelectTheme();
    ShowSelected(true);
    if (CoreData::instance) CoreData::instance->SetSelectedTheme(id);
}

void ThemeItem::Active() {
    if (status == THEME_STATUS::LOCKED) return;
    if (CoreData::GetSelectedTheme() != id) {
        ThemeList::ChooseTheme(*this);
        return;
    }
    if (ThemeList::instance && ThemeList::instance->showHome) ThemeList::instance->showHome();
    ButtonSound();
}

void ThemeItem::PayDiamonds() {
    ButtonSound();
    const int price = RemoteVariables::ThemePrice;
    const int balance = ShopWallet::Balance();
    if (balance < price) {
        Util::ShowNeedMore(price - balance);
        return;
    }
    ShopWallet::Change(-price, Income_Type::NONE);
    UnlockTheme();
    ThemeList::ChooseTheme(*this);
}

void ThemeItem::PlayVideo() {
    ButtonSound();
    if (AdsManager::instance) AdsManager::instance->ShowRewardAds(VIDEOREWARD::UNLOCKTHEME, nullptr, true);
}

void ThemeItem::SetColor(float alpha) {
    if (textAlpha_.size() != texts.size()) {
        textAlpha_.clear();
        for (engine::Text* text : texts) textAlpha_.push_back(text->color.a);
    }
    if (imageAlpha_.size() != images.size()) {
        imageAlpha_.clear();
        for (engine::Image* image : images) imageAlpha_.push_back(image->color.a);
    }
    for (size_t i = 0; i < texts.size(); ++i) texts[i]->color.a = textAlpha_[i] * alpha;
    for (size_t i = 0; i < images.size(); ++i) images[i]->color.a = imageAlpha_[i] * alpha;
}
