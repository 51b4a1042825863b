// A song file as the loader decodes it: whatever the header claims, memory follows the audio and
// the decode ends with a clip or an error.
#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mp3Decoder.h"
#include "fuzz/ScratchFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::Mp3DecodeResult result =
        engine::Mp3Decoder::Decode(fuzz::WriteScratch("song.mp3", data, size));
    if (!result.clip == result.error.empty()) __builtin_trap();  // a clip, or the reason there is none
    if (result.clip && result.clip->length() > engine::Mp3Decoder::kMaxSeconds) __builtin_trap();
    return 0;
}
