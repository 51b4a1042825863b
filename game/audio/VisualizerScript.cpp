/*
 * Rebuilds its list of sources when their set version changes, reads a spectrum and eases the bars
 * towards it. The levels start each frame at zero, so the bars sink when nothing plays. Bars
 * beyond the number of bands keep their height.
 */
#include "game/audio/VisualizerScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

void VisualizerScript::FindSources() {
    sources_.clear();
    for (engine::GameObject* root : engine::World::roots())
        for (engine::AudioSource* source : root->GetComponentsInChildren<engine::AudioSource>(true))
            sources_.emplace_back(source);
    sourcesVersion_ = engine::AudioSource::setVersion();
}

void VisualizerScript::Update() {
    if (sourcesVersion_ != engine::AudioSource::setVersion()) FindSources();
    const int bands = std::clamp(visualizerSimples, 1, engine::AudioSource::kSpectrumBlock / 2);
    spectrumData.assign(static_cast<size_t>(bands), 0.0f);
    // The last playing source in the scene's order shows, as when the scene was searched each frame.
    for (const engine::Ref<engine::AudioSource>& ref : sources_) {
        engine::AudioSource* source = ref.get();
        if (source && !source->destroying() && source->gameObject()->activeInHierarchy() &&
            source->isPlaying())
            source->GetSpectrumData(spectrumData.data(), bands, 0, engine::FftWindow::Rectangular);
    }
    // The share of the gap closed per frame: the default 10 gives 5, clamped to 1, so bars jump
    // straight to their target; values below 2 smooth the motion.
    const float follow = std::clamp(updateSentivity * 0.5f, 0.0f, 1.0f);
    const size_t bars = std::min(visualizerObjects.size(), spectrumData.size());
    for (size_t i = 0; i < bars; ++i) {
        engine::RectTransform* bar = visualizerObjects[i];
        if (!bar) continue;
        // With the default heights a level of 0.1 gives 15 + 0.1 * 410 * 5 = 220, and 0.2 already
        // reaches the top.
        const float target = minHeight + spectrumData[i] * (maxHeight - minHeight) * 5;
        const float height = bar->sizeDelta.y + (target - bar->sizeDelta.y) * follow;
        bar->sizeDelta.y = std::clamp(height, minHeight, maxHeight);
    }
}
