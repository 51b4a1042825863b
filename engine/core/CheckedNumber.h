#pragma once
// Numbers read from outside the program (files, servers, stored settings, backups) reach its types
// only through these conversions. A value that does not fit the type gives none: it is never cast
// (a float-to-int cast out of range is undefined behaviour), wrapped or rounded into range.
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class CheckedNumber {
  public:
    /* FROM NUMBERS */
    static std::optional<int> ToInt(double value);      // a whole number within int: 2.5, NaN, 1e20 give none
    static std::optional<int> ToInt(long long value);   // within int
    static std::optional<float> ToFloat(double value);  // finite and within float's range

    /* FROM TEXT (the whole text, an optional sign, no blanks) */
    static std::optional<long long> ParseInteger(std::string_view text);  // base 10
    static std::optional<double> ParseDouble(std::string_view text);      // finite, "." as decimal point

    /* FROM JSON (a number, or a text holding one; other kinds give none) */
    static std::optional<int> Int(const nlohmann::json& value);
    static std::optional<float> Float(const nlohmann::json& value);
};

}  // namespace engine
