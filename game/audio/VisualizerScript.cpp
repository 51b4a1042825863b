#include "game/audio/VisualizerScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

void VisualizerScript::Update() {
    const int bands = std::clamp(visualizerSimples, 1, engine::AudioSource::kSpectrumBlock / 2);
    spectrumData.assign(static_cast<size_t>(bands), 0.0f);
    for (engine::GameObject* root : engine::World::roots()) {
        if (!root->activeInHierarchy()) continue;
        for (engine::AudioSource* source : root->GetComponentsInChildren<engine::AudioSource>())
            if (source->isPlaying())
                spectrumData = source->GetSpectrumData(bands, 0, engine::FftWindow::Rectangular);
    }
    const float follow = std::clamp(updateSentivity * 0.5f, 0.0f, 1.0f);
    const size_t bars = std::min(visualizerObjects.size(), spectrumData.size());
    for (size_t i = 0; i < bars; ++i) {
        engine::RectTransform* bar = visualizerObjects[i];
        if (!bar) continue;
        const float target = minHeight + spectrumData[i] * (maxHeight - minHeight) * 5;
        const float height = bar->sizeDelta.y + (target - bar->sizeDelta.y) * follow;
        bar->sizeDelta.y = std::clamp(height, minHeight, maxHeight);
    }
}
