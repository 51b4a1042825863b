#pragma once
// The game's short sound effects, one clip per name the sound-effect player looks up.

#include <string>
#include <vector>

#include "tools/content/lib/Dsp.h"

namespace content {

struct SfxClip {
    std::string name;  // clip name, also the file name without ".mp3"
    Stereo pcm;        // peak-normalised to -3 dBFS
};

std::vector<SfxClip> RenderSoundEffects();  // all ten clips, in a fixed order

}  // namespace content
