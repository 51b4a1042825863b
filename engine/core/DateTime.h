#pragma once
// A local wall-clock date and time with millisecond precision, its text form, and an injectable
// clock so day and hour rules can be tested.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class TimeSpan {
  public:
    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromMilliseconds(int64_t ms) { return TimeSpan(ms); }
    static TimeSpan FromSeconds(double s);

    double TotalMilliseconds() const { return static_cast<double>(ms_); }
    double TotalSeconds() const { return ms_ / 1000.0; }
    double TotalMinutes() const { return ms_ / 60000.0; }
    double TotalHours() const { return ms_ / 3600000.0; }
    double TotalDays() const { return ms_ / 86400000.0; }
    int Days() const { return static_cast<int>(ms_ / 86400000); }       // whole days, toward zero
    int Hours() const { return static_cast<int>(ms_ / 3600000 % 24); }  // hour part of the span
    int Minutes() const { return static_cast<int>(ms_ / 60000 % 60); }
    int Seconds() const { return static_cast<int>(ms_ / 1000 % 60); }
    int64_t milliseconds() const { return ms_; }
    auto operator<=>(const TimeSpan&) const = default;

  private:
    constexpr explicit TimeSpan(int64_t ms) : ms_(ms) {}
    int64_t ms_ = 0;
};

class DateTime {
  public:
    DateTime() = default;  // 1/1/0001 12:00:00 AM
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0);

    /* CLOCK */
    static DateTime Now();  // the injected clock, else the system's local time
    static DateTime Today() { return Now().Date(); }
    static void SetClock(std::function<DateTime()> clock);  // inject a clock (tests, the driver)
    static void ResetClock();                               // back to the system clock

    /* PARTS */
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 = Sunday
    int DayOfYear() const;  // 1..366
    DateTime Date() const;  // the same day at midnight

    /* ARITHMETIC */
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double s) const { return AddMilliseconds(s * 1000.0); }
    DateTime AddMinutes(double m) const { return AddMilliseconds(m * 60000.0); }
    DateTime AddHours(double h) const { return AddMilliseconds(h * 3600000.0); }
    DateTime AddDays(double d) const { return AddMilliseconds(d * 86400000.0); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan::FromMilliseconds(ms_ - other.ms_); }
    DateTime operator+(const TimeSpan& span) const { return AddMilliseconds(span.TotalMilliseconds()); }
    auto operator<=>(const DateTime&) const = default;

    /* TEXT */
    std::string ToString() const;     // "12/29/2026 10:49:41 PM" (the stored form)
    std::string ToIsoString() const;  // "2026-12-29T22:49:41"
    static std::optional<DateTime> TryParse(const std::string& text);  // ToString or ISO form
    int64_t ticksMs() const { return ms_; }                            // milliseconds since 1/1/0001

  private:
    explicit DateTime(int64_t ms) : ms_(ms) {}
    int64_t ms_ = 0;
};

}  // namespace engine
