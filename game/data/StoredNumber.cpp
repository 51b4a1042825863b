#include "game/data/StoredNumber.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

int StoredNumber::Clamped(const std::string& key, int defaultValue, engine::NumberRange<int> range) {
    int stored = engine::Prefs::GetInt(key, defaultValue);
    if (range.Contains(stored)) return stored;
    int kept = range.Clamp(stored);
    engine::Log::Warning("Pondrel StoredNumber.Clamped ex: stored " + key + " " + std::to_string(stored) +
                         " is outside " + range.Text() + "; read as " + std::to_string(kept));
    return kept;
}

int StoredNumber::Add(const std::string& key, int amount) {
    // Both terms lie within kCount, so the sum fits an int; it stays at the top of the range.
    int sum = kCount.Clamp(Counter(key) + std::clamp(amount, 0, kCount.max));
    engine::Prefs::SetInt(key, sum);
    return sum;
}
