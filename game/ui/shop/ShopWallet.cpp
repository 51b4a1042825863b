#include "game/ui/shop/ShopWallet.h"

#include "game/data/CoreData.h"
#include "game/services/AnalyticHelper.h"
#include "game/ui/ingame/TopBar.h"

int ShopWallet::Balance() { return CoreData::instance ? CoreData::instance->GetDiamonds() : 0; }

void ShopWallet::Change(int diamonds, Income_Type type) {
    if (TopBar::instance) {
        TopBar::instance->UpdateDiamond(diamonds, type);
    } else if (CoreData::instance) {
        AnalyticHelper::Currency_Income(type, diamonds);
        CoreData::instance->IncreaseDiamonds(diamonds);
    }
}
