/*
 * Credits diamonds by the top bar or by the progress store, never both, so a reward is not counted
 * twice.
 */
#include "game/ui/rewards/RewardPayout.h"

#include "game/data/CoreData.h"
#include "game/services/AnalyticHelper.h"
#include "game/ui/ingame/TopBar.h"
#include "game/ui/rewards/CoinBurst.h"

void RewardPayout::Pay(int diamonds, Income_Type type, engine::Transform* from) {
    if (TopBar::instance) {
        TopBar::instance->UpdateDiamond(diamonds, type);
    } else if (CoreData::instance) {
        // NONE adds the diamonds without an income report on this route.
        if (type != Income_Type::NONE) AnalyticHelper::Currency_Income(type, diamonds);
        CoreData::instance->IncreaseDiamonds(diamonds);
    }
    CoinBurst::Play(from);
}
