/*
 * Each frame splits the accumulated time into a whole hop number and a fraction, then derives the
 * ball's place and squash and the shadow's size from those two.
 */
#include "game/ui/shell/BouncingBall.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

// A parabola: phase 0.25 gives 0.75, and the peak of 1 is at 0.5.
float BouncingBall::HopHeight(float phase) { return 4 * phase * (1 - phase); }

void BouncingBall::Update() {
    // Two stops at least keep cycle from being 0, which the modulo below could not take.
    if (!ball || stops.size() < 2 || beat <= 0) return;
    time_ += engine::Time::unscaledDeltaTime();
    const double hops = time_ / beat;
    const auto hop = static_cast<long long>(std::floor(hops));
    const auto phase = static_cast<float>(hops - static_cast<double>(hop));
    // There and back along the row: 0, 1, .., n-1, n-2, .., 1, 0, ...
    const auto n = static_cast<long long>(stops.size());
    const long long cycle = 2 * (n - 1);
    auto at = [&](long long k) {
        // With 4 stops the cycle is 6: k = 4 mirrors to stop 2, and k = 6 is stop 0 again.
        long long i = k % cycle;
        return stops[static_cast<size_t>(i < n ? i : cycle - i)];
    };
    const float from = at(hop);
    const float to = at(hop + 1);
    const float lift = HopHeight(phase);
    const float x = from + (to - from) * phase;
    ball->SetAnchoredPosition({x, baseY + height * lift});
    // Squash near the ground, stretch at the top.
    const float squash = 1 - 0.18f * (1 - lift) * (1 - lift);
    ball->transform().SetLocalScale({2 - squash, squash, 1});
    if (shadow) {
        shadow->SetAnchoredPosition({x, baseY - 4});
        const float size = 1 - 0.45f * lift;
        shadow->transform().SetLocalScale({size, size, 1});
    }
}
