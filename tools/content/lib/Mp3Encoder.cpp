#include "tools/content/lib/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace content {

std::vector<uint8_t> EncodeMp3(const Stereo& pcm, int kbps) {
    lame_global_flags* gf = lame_init();
    if (!gf) throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_num_channels(gf, 2);
    lame_set_mode(gf, JOINT_STEREO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 3);
    lame_set_bWriteVbrTag(gf, 1);            // the Info tag carries delay and padding for gapless playback
    lame_set_write_id3tag_automatic(gf, 0);  // no ID3 tags: nothing that could vary between runs
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        throw std::runtime_error("lame_init_params failed");
    }

    std::vector<uint8_t> out;
    const size_t chunk = 8192;
    std::vector<unsigned char> buf(chunk * 5 / 4 + 7200);
    for (size_t pos = 0; pos < pcm.size(); pos += chunk) {
        int n = static_cast<int>(std::min(chunk, pcm.size() - pos));
        int bytes = lame_encode_buffer_ieee_float(gf, pcm.l.data() + pos, pcm.r.data() + pos, n, buf.data(),
                                                  static_cast<int>(buf.size()));
        if (bytes < 0) {
            lame_close(gf);
            throw std::runtime_error("lame_encode_buffer failed");
        }
        out.insert(out.end(), buf.begin(), buf.begin() + bytes);
    }
    int bytes = lame_encode_flush(gf, buf.data(), static_cast<int>(buf.size()));
    if (bytes > 0) out.insert(out.end(), buf.begin(), buf.begin() + bytes);

    // LAME left room for the tag at the start of the stream; fill it in now that the totals are known.
    std::vector<unsigned char> tag(8192);
    size_t tagBytes = lame_get_lametag_frame(gf, tag.data(), tag.size());
    lame_close(gf);
    if (tagBytes == 0 || tagBytes > out.size()) throw std::runtime_error("no LAME tag frame");
    std::memcpy(out.data(), tag.data(), tagBytes);
    return out;
}

}  // namespace content
