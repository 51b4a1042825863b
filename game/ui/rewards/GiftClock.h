#pragma once
// The timers of the rewards on the wall clock: how long ago a stored gift time was, whether a
// waiting period has passed since, and the countdown texts. A stored time that lies ahead of now
// (the device clock was set back) counts as not yet passed: the gift waits until the clock has
// passed that time by the whole period again, so setting the clock back and forth claims nothing.
#include <string>

#include "engine/core/DateTime.h"

class GiftClock {
  public:
    /* STORED TIMES (Configuration.GetGiftTime: absent or unreadable counts as a day ago) */
    static double SecondsSince(const std::string& key);  // negative when the stored time lies ahead
    static bool HasPassed(const std::string& key, double seconds);  // at least that long ago
    static int SecondsLeft(const std::string& key, int period);     // period - whole seconds since
    static void Stamp(const std::string& key);                      // now, in the stored text form

    /* COUNTDOWN TEXTS ("{0:00}": at least two digits; hours and minutes are not wrapped) */
    static std::string HoursMinutesSeconds(int seconds);  // "05 : 07 : 09"
    static std::string MinutesSeconds(int seconds);       // "09 : 30"
    static std::string UntilMidnight(const engine::DateTime& now);  // 22:58:30 gives "01 : 01 : 29"
};
