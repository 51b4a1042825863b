#include "app/ShopCommands.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/DriverCommands.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/ui/shop/CharacterlList.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/shop/ThemeItem.h"
#include "game/ui/shop/ThemeList.h"
#include "game/ui/shop/ThreeDView.h"

using engine::DriverCommands;
using engine::DriverError;
using nlohmann::json;

namespace {

json ShopState() {
    Shop* shop = Shop::instance;
    if (!shop) return {{"open", false}};
    json packs = json::array();
    for (int id = 0; id <= 5; ++id) {
        engine::Transform* pack = shop->Package(id);
        if (!pack) continue;
        engine::Transform* label = pack->Find("Text");
        auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
        auto* rect = pack->gameObject()->GetComponent<engine::RectTransform>();
        packs.push_back({{"id", id},
                         {"text", text ? text->text : ""},
                         {"shown", pack->gameObject()->activeSelf()},
                         {"y", rect ? rect->anchoredPosition().y : 0}});
    }
    const int bonus = Configuration::instance ? Configuration::instance->diamondsVideoBonus : 0;
    return {{"open", true}, {"title", shop->title ? shop->title->text : ""}, {"bonus", bonus}, {"packs", packs}};
}

json BallsState() {
    CharacterlList* list = CharacterlList::instance;
    if (!list) throw DriverError("there is no ball page");
    json owned = json::array();
    for (int id = 0; id < static_cast<int>(list->character.size()); ++id)
        if (CoreData::IsOpenBall(id)) owned.push_back(id);
    auto shown = [](engine::GameObject* button) { return button && button->activeInHierarchy(); };
    std::string button = shown(list->selectedBtn) ? "select"
                         : shown(list->videoBtn)  ? "video"
                         : shown(list->purchaseBtn) ? "buy"
                                                    : "none";
    return {{"shown", list->gameObject()->activeInHierarchy()},
            {"highlighted", list->selectedid()},
            {"selected", CoreData::GetSelectedBall()},
            {"owned", owned},
            {"button", button},
            {"price", list->priceText ? list->priceText->text : ""},
            {"preview", ThreeDView::instance ? ThreeDView::instance->shown() : -1}};
}

const char* StatusName(THEME_STATUS status) {
    switch (status) {
        case THEME_STATUS::CURRENT:
            return "CURRENT";
        case THEME_STATUS::OPENED:
            return "OPENED";
        default:
            return "LOCKED";
    }
}

json ThemesState() {
    ThemeList* list = ThemeList::instance;
    if (!list) throw DriverError("there is no theme page");
    json cards = json::array();
    for (ThemeItem* card : list->bttn) {
        const bool selected = !card->selectedIcons.empty() && card->selectedIcons[0]->activeSelf();
        cards.push_back({{"theme", card->id},
                         {"status", StatusName(card->status)},
                         {"selected", selected},
                         {"scale", card->transform().localScale().x},
                         {"alpha", card->images.empty() ? 1.0f : card->images[0]->color.a}});
    }
    return {{"shown", list->gameObject()->activeInHierarchy()},
            {"x", list->stripX()},
            {"centred", list->minButtonNum()},
            {"spacing", list->bttnDistance()},
            {"dragging", list->dragging()},
            {"scrolls", list->allowScroll()},
            {"selected", CoreData::GetSelectedTheme()},
            {"cards", cards}};
}

}  // namespace

void ShopCommands::Register() {
    DriverCommands::Register("shop", [](const DriverCommands::Args&) { return ShopState(); });
    DriverCommands::Register("balls", [](const DriverCommands::Args&) { return BallsState(); });
    DriverCommands::Register("themes", [](const DriverCommands::Args&) { return ThemesState(); });
}
