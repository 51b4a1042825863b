/*
 * Reports the state of gifts, share quests and achievements to the driver, and runs the
 * achievement check on request. Rewards and List gather their values from the game's data and
 * reward classes; Check turns its arguments into types, hands them to AchievementObj::CheckTypes
 * and answers with List, so the reply shows the entries as the check left them.
 */
#include "app/RewardCommands.h"

#include <cmath>
#include <vector>

#include "engine/platform/DriverCommands.h"
#include "game/data/AchievementObj.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/ui/rewards/AchievementItem.h"
#include "game/ui/rewards/DailyGift.h"
#include "game/ui/rewards/FreeVideoItem.h"
#include "game/ui/rewards/GiftClock.h"

using engine::DriverCommands;
using engine::DriverError;
using nlohmann::json;

namespace {

// Missing singletons give fallback values instead of an error: day -1 when no daily gift is open,
// and 0 for the bonus or the diamonds. A 0 therefore does not prove that the store exists.
json Rewards() {
    return {{"dailyGiftNumber", Configuration::GetDailyGiftNumber()},
            {"dailyGiftDate", Configuration::GetDailyGiftDate()},
            {"dailyGiftOpen", DailyGift::instance != nullptr},
            {"dailyGiftDay", DailyGift::instance ? DailyGift::instance->activeDay() : -1},
            {"hourlySecondsLeft", GiftClock::SecondsLeft(CONFIG_STRING::HourlyGiftTime, FreeVideoItem::kHourlySeconds)},
            {"twitterAvailable", AchievementItem::IsTwitterAvailable()},
            {"facebookAvailable", AchievementItem::IsFacebookShareAvailable()},
            {"diamondsVideoBonus", Configuration::instance ? Configuration::instance->diamondsVideoBonus : 0},
            {"diamonds", CoreData::instance ? CoreData::instance->GetDiamonds() : 0}};
}

json List() {
    // Unlike Rewards this refuses to answer, so an empty array can only mean an empty list.
    if (!CoreData::instance) throw DriverError("there is no progress store");
    json entries = json::array();
    for (const AchievementObj& entry : CoreData::instance->achievementList)
        entries.push_back({{"type", ToString(entry.type)},
                           {"status", ToString(entry.StoredStatus())},
                           {"current", entry.current},
                           {"value", entry.value},
                           {"diamonds", entry.diamonds}});
    return {{"achievements", entries}};
}

json Check(const DriverCommands::Args& args) {
    std::vector<AchievementType> types;
    // Starts at 1 because args[0] is the word "check" itself.
    for (size_t i = 1; i < args.size(); ++i) {
        double n = DriverCommands::NumberArg(args, i, "TYPE");
        // The range is tested before the cast to the enum. NaN is caught by the last test, as it
        // never equals itself; 3.5 and 25 are refused too. All types are read before CheckTypes
        // runs, so one bad argument means that nothing is checked.
        if (n < 1 || n > 24 || n != std::floor(n)) throw DriverError("achievement types are whole numbers 1..24");
        types.push_back(static_cast<AchievementType>(static_cast<int>(n)));
    }
    if (types.empty()) throw DriverError("achievements check needs at least one TYPE");
    // Types go on in the order given, with repeats kept.
    AchievementObj::CheckTypes(types);
    return List();
}

json Achievements(const DriverCommands::Args& args) {
    if (args.empty()) return List();
    if (DriverCommands::Arg(args, 0, "check") != "check") throw DriverError("achievements takes no argument or check");
    return Check(args);
}

}  // namespace

void RewardCommands::Register() {
    DriverCommands::Register("rewards", [](const DriverCommands::Args&) { return Rewards(); });
    DriverCommands::Register("achievements", Achievements);
}
