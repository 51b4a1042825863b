#include "tools/content/lib/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace content {

Mp3Encoder::Mp3Encoder(size_t expectedFrames, int kbps)
    : lame_(lame_init()), buffer_(kChunkFrames * 5 / 4 + 7200) {
    if (!lame_) throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(lame_, kSampleRate);
    lame_set_out_samplerate(lame_, kSampleRate);
    lame_set_num_channels(lame_, 2);
    lame_set_mode(lame_, JOINT_STEREO);
    lame_set_VBR(lame_, vbr_off);
    lame_set_brate(lame_, kbps);
    lame_set_quality(lame_, 3);
    lame_set_bWriteVbrTag(lame_, 1);            // the Info tag carries delay and padding for gapless playback
    lame_set_write_id3tag_automatic(lame_, 0);  // no ID3 tags: nothing that could vary between runs
    if (lame_init_params(lame_) < 0) {
        lame_close(lame_);
        throw std::runtime_error("lame_init_params failed");
    }
    // Constant bit rate: the size is known up front, give or take the padding frames.
    const size_t frameBytes = static_cast<size_t>(144 * 1000 * kbps / kSampleRate) + 1;
    out_.reserve((expectedFrames / 1152 + 8) * frameBytes);
}

Mp3Encoder::~Mp3Encoder() { lame_close(lame_); }

void Mp3Encoder::Encode(const float* l, const float* r, size_t frames) {
    for (size_t pos = 0; pos < frames; pos += kChunkFrames) {
        int n = static_cast<int>(std::min(kChunkFrames, frames - pos));
        int bytes = lame_encode_buffer_ieee_float(lame_, l + pos, r + pos, n, buffer_.data(),
                                                  static_cast<int>(buffer_.size()));
        if (bytes < 0) throw std::runtime_error("lame_encode_buffer failed");
        out_.insert(out_.end(), buffer_.begin(), buffer_.begin() + bytes);
    }
}

std::vector<uint8_t> Mp3Encoder::Finish() {
    int bytes = lame_encode_flush(lame_, buffer_.data(), static_cast<int>(buffer_.size()));
    if (bytes > 0) out_.insert(out_.end(), buffer_.begin(), buffer_.begin() + bytes);

    // LAME left room for the tag at the start of the stream; fill it in now that the totals are known.
    std::vector<unsigned char> tag(8192);
    size_t tagBytes = lame_get_lametag_frame(lame_, tag.data(), tag.size());
    if (tagBytes == 0 || tagBytes > out_.size()) throw std::runtime_error("no LAME tag frame");
    std::memcpy(out_.data(), tag.data(), tagBytes);
    return std::move(out_);
}

std::vector<uint8_t> EncodeMp3(const Stereo& pcm, int kbps) {
    Mp3Encoder encoder(pcm.size(), kbps);
    encoder.Encode(pcm.l.data(), pcm.r.data(), pcm.size());
    return encoder.Finish();
}

}  // namespace content
