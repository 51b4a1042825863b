#pragma once
// A bar spectrum of whatever audio the scene plays: every frame it takes the spectrum of each
// playing audio source and moves each bar's height towards its band's level, between minHeight and
// maxHeight; the bars' widths stay.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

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
};
