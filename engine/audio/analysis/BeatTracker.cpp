#include "engine/audio/analysis/BeatTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The envelope in units of its own spread, so the gap cost weighs the same for loud and quiet music.
std::vector<double> Normalised(const std::vector<float>& envelope) {
    double sum = 0, squares = 0;
    for (float v : envelope) {
        sum += v;
        squares += static_cast<double>(v) * v;
    }
    const double n = static_cast<double>(envelope.size());
    const double spread = std::sqrt(std::max(squares / n - (sum / n) * (sum / n), 1e-12));
    std::vector<double> out(envelope.size());
    for (size_t i = 0; i < envelope.size(); ++i) out[i] = envelope[i] / spread;
    return out;
}

}  // namespace

std::vector<int> BeatTracker::Track(const std::vector<float>& envelope, double period) {
    const int n = static_cast<int>(envelope.size());
    if (n == 0 || period < 2) return {};
    const std::vector<double> local = Normalised(envelope);
    const int nearest = static_cast<int>(std::round(period / 2)), farthest = static_cast<int>(std::round(period * 2));
    std::vector<double> cost(farthest + 1, 0.0);  // penalty of a gap, by its length
    for (int gap = nearest; gap <= farthest; ++gap) {
        const double l = std::log(gap / period);
        cost[gap] = kTightness * l * l;
    }
    std::vector<double> score(n);
    std::vector<int> previous(n, -1);
    for (int t = 0; t < n; ++t) {
        double best = 0;  // starting a new chain here costs nothing
        for (int gap = nearest; gap <= farthest && gap <= t; ++gap) {
            const double s = score[t - gap] - cost[gap];
            if (s > best) {
                best = s;
                previous[t] = t - gap;
            }
        }
        score[t] = local[t] + best;
    }
    // End on the best beat of the last period, then walk back through the chain.
    int last = n - 1;
    for (int t = std::max(0, n - static_cast<int>(std::ceil(period))); t < n; ++t)
        if (score[t] > score[last]) last = t;
    std::vector<int> beats;
    for (int t = last; t >= 0; t = previous[t]) beats.push_back(t);
    std::reverse(beats.begin(), beats.end());
    return beats;
}

}  // namespace engine
