// The daily gift and the achievement announcements driven through the real binary with the
// driver's wall clock: a day is claimed once, setting the clock back offers nothing, the next
// calendar day offers the next tile; a reached goal opens its popup on the home screen.
#include <gtest/gtest.h>

#include <string>

#include "DriverScript.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

const std::string kGift = "HomeCanvas/DailyGift(Clone)";

// Home, the first start's consent answered.
void GoHome(Script& s) {
    s("frames 5");
    s("click AdsManager/GDPR/Window/Accept");
    s("fade Home");
    s("waitfor 10 HomeCanvas");
    s("frames 30");
}

}  // namespace

TEST(RewardScenarios, TheDailyGiftPaysEachCalendarDayOnceWhateverTheClockSays) {
    Script s;
    s("clock set 2026-12-29T10:00:00");
    GoHome(s);
    const size_t before = s("rewards");
    s("popup DailyGift");
    s("frames 30");
    const size_t offered = s("rewards");
    s("click " + kGift + "/Window/Buttons/Claim");
    s("frames 60");
    const size_t claimed = s("rewards");
    s("clock set 2026-12-28T12:00:00");  // a day back
    s("popup DailyGift");
    s("frames 30");
    const size_t back = s("rewards");
    s("click " + kGift + "/Window/CloseBtn");
    s("frames 60");
    s("clock set 2026-12-30T08:00:00");  // the next calendar day
    s("popup DailyGift");
    s("frames 30");
    const size_t next = s("rewards");
    GameRun run = RunGame({"--headless", "--drive"}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 2000);

    EXPECT_EQ(Field(run, offered, "dailyGiftDay"), 0) << run.answers[offered].dump();
    EXPECT_EQ(Field(run, claimed, "dailyGiftNumber"), 0);
    EXPECT_EQ(Field(run, claimed, "diamonds").get<int>() - Field(run, before, "diamonds").get<int>(), 10);
    EXPECT_EQ(Field(run, back, "dailyGiftDay"), -1) << "the clock went back: nothing to claim";
    EXPECT_EQ(Field(run, back, "diamonds"), Field(run, claimed, "diamonds"));
    EXPECT_EQ(Field(run, next, "dailyGiftDay"), 1) << run.answers[next].dump();
}

TEST(RewardScenarios, AGoalReachedOpensItsPopupWhichPaysOnce) {
    Script s;
    GoHome(s);
    s("setpref retry int 60");
    const size_t before = s("rewards");
    const size_t check = s("achievements check 18 19");
    s("frames 30");
    const size_t popup = s("query HomeCanvas/AchievementPopUp(Clone)/Window/Name");
    s("click HomeCanvas/AchievementPopUp(Clone)/Window/Claim");
    s("frames 60");
    const size_t after = s("rewards");
    const size_t list = s("achievements");
    GameRun run = RunGame({"--headless", "--drive"}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 2000);

    EXPECT_EQ(Field(run, check, "ok"), true) << run.answers[check].dump().substr(0, 300);
    EXPECT_EQ(Field(run, popup, "active"), true) << run.answers[popup].dump().substr(0, 300);
    EXPECT_EQ(Field(run, after, "diamonds").get<int>() - Field(run, before, "diamonds").get<int>(), 30);
    std::string status;
    for (const json& entry : Field(run, list, "achievements"))
        if (entry["type"] == "RETRY_50") status = entry["status"];
    EXPECT_EQ(status, "RECEIVED");
}
