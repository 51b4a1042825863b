/*
 * Stores a date and time as one count of milliseconds since 0001-01-01 and derives the calendar
 * parts from it on request. DaysFromCivil and CivilFromDays convert between dates and day numbers;
 * the time of day is the remainder within the day. Now reads the injected clock if one is set,
 * otherwise the system's. TryParse checks the ranges itself, because the constructor does not.
 */
#include "engine/core/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <regex>

namespace engine {
namespace {

constexpr int64_t kMsPerDay = 86400000;

// Days since 0001-01-01 of a proleptic Gregorian date (Howard Hinnant's civil algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the year's end.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days from 1 March to the date; the 153 stands for the days of five months from March on. 1
    // January gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 0001-01-01 doe is 306 and the two shifts add up to -306, so the result is day 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468 + 719162;  // shift 1970 -> 0001 epoch
}

struct Civil {
    int year;
    unsigned month, day;
};

// The inverse of DaysFromCivil. Day 0 gives z = 306, yoe = 0, doy = 306 and mp = 10, hence day 1,
// month 1, and year 0 + 1 = 1.
Civil CivilFromDays(int64_t days) {
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that the division by 365 does not run into the
    // next year near a year's end.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp + (mp < 10 ? 3 : -9);
    return {static_cast<int>(y + (m <= 2)), m, d};
}

bool ValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int length = lengths[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= length;
}

// An empty function means the system clock. As a function-local static it exists from its first
// use, whatever the order of static initialisation.
std::function<DateTime()>& InjectedClock() {
    static std::function<DateTime()> clock;
    return clock;
}

// Rounds down where plain division truncates toward zero: -1 ms belongs to day -1, not day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

TimeSpan TimeSpan::FromSeconds(double s) { return TimeSpan(static_cast<int64_t>(std::llround(s * 1000.0))); }

// Fields are summed without a check, so excess carries over: hour 25 is 1 AM on the next day. The
// LL factors keep the products in 64 bits.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int ms)
    : ms_(DaysFromCivil(year, month, day) * kMsPerDay + hour * 3600000LL + minute * 60000LL +
          second * 1000LL + ms) {}

DateTime DateTime::Now() {
    if (InjectedClock()) return InjectedClock()();
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    time_t secs = ts.tv_sec;
    tm local{};
    localtime_r(&secs, &local);
    // tm counts years from 1900 and months from 0.
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    local.tm_sec, static_cast<int>(ts.tv_nsec / 1000000));
}

// Setting an empty function has the same effect as ResetClock.
void DateTime::SetClock(std::function<DateTime()> clock) { InjectedClock() = std::move(clock); }
void DateTime::ResetClock() { InjectedClock() = nullptr; }

int DateTime::Year() const { return CivilFromDays(FloorDiv(ms_, kMsPerDay)).year; }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(FloorDiv(ms_, kMsPerDay)).month); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(FloorDiv(ms_, kMsPerDay)).day); }
// The remainder within the day comes first, then whole hours: 82181000 ms gives 22.
int DateTime::Hour() const { return static_cast<int>(ms_ % kMsPerDay / 3600000); }
int DateTime::Minute() const { return static_cast<int>(ms_ % 3600000 / 60000); }
int DateTime::Second() const { return static_cast<int>(ms_ % 60000 / 1000); }
int DateTime::Millisecond() const { return static_cast<int>(ms_ % 1000); }
int DateTime::DayOfWeek() const {
    return static_cast<int>((FloorDiv(ms_, kMsPerDay) + 1) % 7);
}  // 0001-01-01 was a Monday
int DateTime::DayOfYear() const {
    return static_cast<int>(FloorDiv(ms_, kMsPerDay) - DaysFromCivil(Year(), 1, 1) + 1);
}
DateTime DateTime::Date() const { return DateTime(FloorDiv(ms_, kMsPerDay) * kMsPerDay); }

DateTime DateTime::AddMilliseconds(double ms) const {
    return DateTime(ms_ + static_cast<int64_t>(std::llround(ms)));
}

std::string DateTime::ToString() const {
    // Hours 0 and 12 are both written as 12; AM or PM tells them apart.
    int hour12 = Hour() % 12 == 0 ? 12 : Hour() % 12;
    char buf[48];
    // Milliseconds are not written, so a time read back through TryParse has them at 0.
    std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", Month(), Day(), Year(), hour12, Minute(),
                  Second(), Hour() < 12 ? "AM" : "PM");
    return buf;
}

std::string DateTime::ToIsoString() const {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                  Second());
    return buf;
}

std::optional<DateTime> DateTime::TryParse(const std::string& text) {
    if (text.size() > 64) return std::nullopt;
    // Month first. The whole time part may be missing, which leaves midnight; without AM or PM the
    // hour is on the 24-hour clock.
    static const std::regex us(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)");
    // A fraction of a second is matched but dropped; a zone suffix such as Z does not match and
    // gives none.
    static const std::regex iso(
        R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?\s*$)");
    std::smatch m;
    int year, month, day, hour = 0, minute = 0, second = 0;
    if (std::regex_match(text, m, us)) {
        // The patterns limit every number to four digits, so stoi cannot overflow.
        month = std::stoi(m[1]);
        day = std::stoi(m[2]);
        year = std::stoi(m[3]);
        if (m[4].matched) {
            hour = std::stoi(m[4]);
            minute = std::stoi(m[5]);
            if (m[6].matched) second = std::stoi(m[6]);
            if (m[7].matched) {
                if (hour < 1 || hour > 12) return std::nullopt;
                bool pm = m[7].str()[0] == 'P' || m[7].str()[0] == 'p';
                // 12 AM becomes 0, 12 PM stays 12 and 10 PM becomes 22.
                hour = hour % 12 + (pm ? 12 : 0);
            }
        }
    } else if (std::regex_match(text, m, iso)) {
        year = std::stoi(m[1]);
        month = std::stoi(m[2]);
        day = std::stoi(m[3]);
        if (m[4].matched) {
            hour = std::stoi(m[4]);
            minute = std::stoi(m[5]);
            if (m[6].matched) second = std::stoi(m[6]);
        }
    } else {
        return std::nullopt;
    }
    // The patterns check only digit counts; this refuses 2/30, 24:00 and a second of 60.
    if (!ValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime(year, month, day, hour, minute, second);
}

}  // namespace engine
