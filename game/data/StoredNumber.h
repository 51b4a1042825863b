#pragma once
// Numbers of the player's progress read back from the stored settings. The store is outside input
// like any other (an earlier version, a restore or a hand edit may have left any int there), so each
// read brings the value into its range, with a log line when it had to.
#include <string>

#include "engine/core/NumberRange.h"

class StoredNumber {
  public:
    // Counters and scores: never negative, with room left to add to them without overflow.
    static constexpr engine::NumberRange<int> kCount{0, 1'000'000'000};

    static int Clamped(const std::string& key, int defaultValue, engine::NumberRange<int> range);
    static int Counter(const std::string& key) { return Clamped(key, 0, kCount); }
    static int Add(const std::string& key, int amount);  // stores and returns the counter + amount (>= 0)
};
