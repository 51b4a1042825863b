/*
 * Hands a decode's outcome to its callers; Wait polls the loader itself, since Poll is what calls
 * Complete.
 */
#include "engine/audio/AudioLoad.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLoader.h"

namespace engine {

void AudioLoad::Wait() {
    while (!done_) AudioLoader::Instance().WaitAndPoll();
}

void AudioLoad::Complete(std::shared_ptr<AudioClip> clip, std::string error) {
    clip_ = std::move(clip);
    error_ = std::move(error);
    done_ = true;
}

}  // namespace engine
