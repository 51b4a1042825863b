#pragma once
// The sounds of one bus (notes and drum hits), rendered block by block so that no bus needs a buffer
// the length of the song.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "tools/content/lib/Dsp.h"

namespace content {

// One note or hit that starts at a fixed sample and carries all the state it needs to go on where
// the previous block stopped.
class Sound {
  public:
    Sound(int64_t start, int64_t length) : start_(start), length_(length) {}
    virtual ~Sound() = default;
    int64_t start() const { return start_; }
    // Adds the samples of the sound that fall in [blockStart, blockStart + block.size()); false once
    // the sound has ended.
    virtual bool Render(Stereo& block, int64_t blockStart) = 0;

  protected:
    int64_t Stop(const Stereo& block, int64_t blockStart) const {  // own sample index to render up to
        return std::min(length_, blockStart + static_cast<int64_t>(block.size()) - start_);
    }
    bool Sounding() const { return n_ < length_; }

    const int64_t start_;   // first sample, in the bus's time
    const int64_t length_;  // samples
    int64_t n_ = 0;         // samples rendered so far
};

class Track {
  public:
    void Add(std::unique_ptr<Sound> sound);  // before the first Render
    // Adds every sound's part of the block into it. Blocks come in order, each following the last;
    // each sample sums the sounds in the order they were added.
    void Render(Stereo& block, int64_t blockStart);
    void RenderAll(Stereo& out) { Render(out, 0); }  // the whole track into one buffer

  private:
    std::vector<std::unique_ptr<Sound>> sounds_;  // in the order added; ended ones are released
    std::vector<size_t> byStart_;                 // indices into sounds_ by start sample
    size_t nextToStart_ = 0;                      // position in byStart_
    std::vector<size_t> sounding_;                // indices into sounds_, ascending
};

}  // namespace content
