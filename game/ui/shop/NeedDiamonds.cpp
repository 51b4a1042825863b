/*
 * Fills in the popup's amount at start: with a bonus of 25, "10 Diamonds" becomes "25 Diamonds",
 * while a translation without "10" is shown unchanged.
 */
#include "game/ui/shop/NeedDiamonds.h"

#include "engine/ui/Text.h"
#include "game/ui/shell/PopupLayout.h"

void NeedDiamonds::Start() {
    if (!bonusText) return;
    std::string text = PopupLayout::Localized("X_DIAMONDS", "10 Diamonds");
    const int bonus = Configuration::instance ? Configuration::instance->diamondsVideoBonus : 0;
    size_t at = text.find("10");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(bonus));
    bonusText->text = text;
}
