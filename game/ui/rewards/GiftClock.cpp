/*
 * Measures waiting times against the device clock and formats countdowns. Stamp stores the current
 * time as text, SecondsSince parses it back, and HasPassed and SecondsLeft both build on that one
 * difference.
 */
#include "game/ui/rewards/GiftClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/data/Configuration.h"

using engine::DateTime;

namespace {

// Pads but never cuts: 7 gives "07", 125 gives "125".
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

double GiftClock::SecondsSince(const std::string& key) {
    // GetGiftTime answers a readable text: the stored one, or yesterday.
    std::optional<DateTime> stored = DateTime::TryParse(Configuration::GetGiftTime(key));
    if (!stored) return 86400.0;
    return (DateTime::Now() - *stored).TotalSeconds();
}

bool GiftClock::HasPassed(const std::string& key, double seconds) { return SecondsSince(key) >= seconds; }

int GiftClock::SecondsLeft(const std::string& key, int period) {
    // Rounding the elapsed time down keeps the countdown at 1 until the whole period is over:
    // 1799.6 of 1800 seconds leaves 1.
    double since = std::floor(SecondsSince(key));
    // A stored time years ahead must not overflow the countdown.
    return static_cast<int>(std::clamp(period - since, -1e9, 1e9));
}

void GiftClock::Stamp(const std::string& key) { Configuration::SetGiftTime(key, DateTime::Now().ToString()); }

std::string GiftClock::HoursMinutesSeconds(int seconds) {
    // An overdue countdown shows zeros instead of negative parts.
    seconds = std::max(seconds, 0);
    return TwoDigits(seconds / 3600) + " : " + TwoDigits(seconds / 60 % 60) + " : " + TwoDigits(seconds % 60);
}

std::string GiftClock::MinutesSeconds(int seconds) {
    seconds = std::max(seconds, 0);
    return TwoDigits(seconds / 60) + " : " + TwoDigits(seconds % 60);
}

std::string GiftClock::UntilMidnight(const DateTime& now) {
    // Counts to 23:59:59, so midnight itself gives "23 : 59 : 59".
    return TwoDigits(23 - now.Hour()) + " : " + TwoDigits(59 - now.Minute()) + " : " + TwoDigits(59 - now.Second());
}
