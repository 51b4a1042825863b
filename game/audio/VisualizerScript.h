#pragma once
// A bar spectrum of whatever audio the scene plays: every frame it takes the spectrum of each
// playing audio source and moves each bar's height towards its band's level, between minHeight and
// maxHeight; the bars' widths stay. The sources are looked up in the scene only when one has been
// made or destroyed since the last look, not every frame.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class RectTransform;
}  // namespace engine

class VisualizerScript : public engine::Component {
  public:
    /* SETTINGS */
    float minHeight = 15;  // bar heights in UI units
    float maxHeight = 425;
    float updateSentivity = 10;
    int visualizerSimples = 64;  // spectrum bands read

    /* SCENE FIELDS */
    std::vector<engine::RectTransform*> visualizerObjects;  // the bars, bar i showing band i

    /* STATE */
    std::vector<float> spectrumData;  // the last spectrum read

    void Update() override;

  private:
    void FindSources();  // every audio source of the scene, in the scene's order
    std::vector<engine::Ref<engine::AudioSource>> sources_;
    uint64_t sourcesVersion_ = 0;  // the sources' set version when they were looked up (0: none made yet)
};
