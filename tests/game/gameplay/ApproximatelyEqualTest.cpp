/*
 * Checks a relative float comparison against a table of pairs, trying each pair in both orders so
 * that the result cannot depend on which argument comes first.
 */
#include <gtest/gtest.h>

#include "game/gameplay/ApproximatelyEqual.h"

namespace {

TEST(ApproximatelyEqual, FloatsMatchWithinAMillionthOfTheLargerAndNothingButZeroMatchesZero) {
    struct Case {
        float a, b;
        bool equal;
    };
    // The allowance scales with size: 0.0005 passes at 1000, where the limit is 0.001, yet 2e-6
    // fails at 1.
    const Case cases[] = {
        {0, 0, true},          {0, -0.0f, true},         {1, 1 + 5e-7f, true},
        {1, 1 + 2e-6f, false}, {1000, 1000.0005f, true}, {1000, 1000.01f, false},
        {0, 1e-30f, false},    {0, 1e-7f, false},        {-6.1f, -6.1f, true},
        {6.1f, -6.1f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApproximatelyEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(ApproximatelyEqual(c.b, c.a), c.equal) << c.b << " vs " << c.a;
    }
}

}  // namespace
