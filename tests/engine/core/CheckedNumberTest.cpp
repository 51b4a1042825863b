/*
 * Checks how JSON values and plain doubles turn into int and float, where a value that does not
 * fit gives nullopt rather than a clamped or truncated number. Both tests walk a table of inputs
 * and print the JSON of a row that fails.
 */
#include "engine/core/CheckedNumber.h"

#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

using engine::CheckedNumber;
using json = nlohmann::json;

namespace {

TEST(CheckedNumber, OnlyValuesThatFitBecomeAnInt) {
    struct Case {
        json value;
        std::optional<int> expected;
    };
    // The limits are met exactly: 2147483647 passes and 2147483648 does not. A double must be
    // whole, so 12.0 gives 12 and 12.5 gives nothing. Text must be a number from its first
    // character to its last, yet "1e3" counts as 1000.
    const Case cases[] = {
        {7, 7},
        {-2147483648LL, INT32_MIN},
        {2147483647, INT32_MAX},
        {2147483648LL, std::nullopt},
        {18446744073709551615ULL, std::nullopt},
        {12.0, 12},
        {12.5, std::nullopt},
        {1e20, std::nullopt},
        {-1e20, std::nullopt},
        {"42", 42},
        {"+42", 42},
        {"-3", -3},
        {"1e3", 1000},
        {"99999999999", std::nullopt},
        {" 4", std::nullopt},
        {"4x", std::nullopt},
        {"", std::nullopt},
        {true, std::nullopt},
        {nullptr, std::nullopt},
        {json::array({1}), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckedNumber::Int(c.value), c.expected) << c.value.dump();
}

TEST(CheckedNumber, OnlyFiniteValuesWithinFloatBecomeAFloat) {
    struct Case {
        json value;
        std::optional<float> expected;
    };
    // 1e39 is an ordinary double but exceeds the largest float, about 3.4e38, so it is refused as
    // a number and as text.
    const Case cases[] = {
        {4.5, 4.5f},           {-3, -3.0f},           {"0.25", 0.25f},        {"+2", 2.0f},
        {1e39, std::nullopt},  {-1e39, std::nullopt}, {"1e39", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt}, {"1,5", std::nullopt}, {"fast", std::nullopt}, {false, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckedNumber::Float(c.value), c.expected) << c.value.dump();
    EXPECT_EQ(CheckedNumber::ToInt(std::nan("")), std::nullopt);
    EXPECT_EQ(CheckedNumber::ToFloat(std::numeric_limits<double>::infinity()), std::nullopt);
}

}  // namespace
