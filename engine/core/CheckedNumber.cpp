/*
 * Narrows doubles, 64-bit integers, texts and JSON values to int or float, and gives nullopt when
 * the form or the range is wrong. JSON values are sorted by kind first; texts then go through the
 * parsers, and the range is tested before any cast. No state is kept between calls.
 */
#include "engine/core/CheckedNumber.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// from_chars takes a leading '-' but not a '+'.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it; stripped, it would
    // read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

}  // namespace

std::optional<int> CheckedNumber::ToInt(double value) {
    if (!std::isfinite(value) || value != std::trunc(value)) return std::nullopt;
    // Both int limits are exact as doubles, so this comparison has no rounding error. It must come
    // before the cast.
    if (value < static_cast<double>(INT_MIN) || value > static_cast<double>(INT_MAX)) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> CheckedNumber::ToInt(long long value) {
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> CheckedNumber::ToFloat(double value) {
    // Only the range is tested: 1e39 gives none, while 0.1 is rounded to the nearest float.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<long long> CheckedNumber::ParseInteger(std::string_view text) {
    text = WithoutPlus(text);
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must end at the end of the text: "12px" stops at the p and gives none.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> CheckedNumber::ParseDouble(std::string_view text) {
    text = WithoutPlus(text);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", hence the finite test.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> CheckedNumber::Int(const nlohmann::json& value) {
    // Tested first because is_number_integer is true for unsigned values as well, and reading
    // 18446744073709551615 as long long would turn it into -1.
    if (value.is_number_unsigned()) {
        auto n = value.get<unsigned long long>();
        return n > static_cast<unsigned long long>(INT_MAX) ? std::nullopt
                                                            : std::optional<int>(static_cast<int>(n));
    }
    if (value.is_number_integer()) return ToInt(value.get<long long>());
    if (value.is_number_float()) return ToInt(value.get<double>());
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    if (auto whole = ParseInteger(text)) return ToInt(*whole);
    if (auto number = ParseDouble(text)) return ToInt(*number);  // "12.0" or "1e3"
    return std::nullopt;
}

std::optional<float> CheckedNumber::Float(const nlohmann::json& value) {
    if (value.is_number()) return ToFloat(value.get<double>());
    if (!value.is_string()) return std::nullopt;
    if (auto number = ParseDouble(value.get_ref<const std::string&>())) return ToFloat(*number);
    return std::nullopt;
}

}  // namespace engine
