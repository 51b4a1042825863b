/*
 * Mixes queued sounds into successive blocks, admitting each by start time and freeing it once its
 * Render returns false; add every sound first, then render blocks in ascending order.
 */
#include "tools/content/lib/Track.h"

#include <algorithm>
#include <numeric>

namespace content {

void Track::Add(std::unique_ptr<Sound> sound) { sounds_.push_back(std::move(sound)); }

void Track::Render(Stereo& block, int64_t blockStart) {
    if (byStart_.size() != sounds_.size()) {
        byStart_.resize(sounds_.size());
        std::iota(byStart_.begin(), byStart_.end(), size_t{0});
        std::stable_sort(byStart_.begin(), byStart_.end(),
                         [&](size_t a, size_t b) { return sounds_[a]->start() < sounds_[b]->start(); });
    }
    const int64_t blockEnd = blockStart + static_cast<int64_t>(block.size());
    // With blockStart 0 and a 512-frame block, a start of 511 enters now and 512 waits.
    while (nextToStart_ < byStart_.size() && sounds_[byStart_[nextToStart_]]->start() < blockEnd) {
        const size_t i = byStart_[nextToStart_++];
        // Keeping indices sorted mixes sounds in Add order, whatever their start times.
        sounding_.insert(std::lower_bound(sounding_.begin(), sounding_.end(), i), i);
    }
    size_t kept = 0;
    // kept never passes k, so compacting in place overwrites no unread index.
    for (size_t k = 0; k < sounding_.size(); ++k) {
        const size_t i = sounding_[k];
        if (sounds_[i]->Render(block, blockStart))
            sounding_[kept++] = i;
        else
            sounds_[i].reset();
    }
    sounding_.resize(kept);
}

}  // namespace content
