/*
 * Checks that a row of 64 bars follows the sound the scene's sources play. The fixture builds the
 * bars and one speaker; a test then plays a 5 kHz tone, runs frames and reads the height of the
 * bar that stands for the tone's band. That height is compared with the starting height of 100 and
 * with the visualizer's own minHeight and maxHeight.
 */
#include "game/audio/VisualizerScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/FrequencySpectrum.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/audio/GameAudioFixture.h"

namespace {

class VisualizerTest : public GameAudioTest {
  protected:
    VisualizerScript* visualizer = nullptr;
    engine::AudioSource* source = nullptr;

    void SetUp() override {
        GameAudioTest::SetUp();
        auto* bars = engine::GameObject::Create("Visualizer");
        visualizer = bars->AddComponent<VisualizerScript>();
        for (int i = 0; i < 64; ++i) {
            auto* rect =
                engine::GameObject::Create("Bar", &bars->transform())->AddComponent<engine::RectTransform>();
            // A height of 100 is the mark a risen bar is measured against, and the width of 10 has
            // to come through unchanged.
            rect->sizeDelta = {10, 100};
            visualizer->visualizerObjects.push_back(rect);
        }
        source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    }
    float Height(int band) const {
        return visualizer->visualizerObjects[static_cast<size_t>(band)]->sizeDelta.y;
    }
};

TEST_F(VisualizerTest, TheBarOfAPlayingTonesBandRisesAndSilenceDropsEveryBarToItsFloor) {
    source->SetClip(Tone(3, 5000));
    source->Play();
    Frames(10);
    const int band = engine::FrequencySpectrum::BandOf(5000, 64, kRate);
    EXPECT_GT(Height(band), 100);
    EXPECT_LE(Height(band), visualizer->maxHeight);
    // Band 0 serves as the far band unless the tone itself falls there; then band 10 is taken, so
    // the bar is never compared with itself.
    EXPECT_LT(Height(band == 0 ? 10 : 0), Height(band)) << "a band far from the tone stays low";
    EXPECT_FLOAT_EQ(visualizer->visualizerObjects[0]->sizeDelta.x, 10) << "widths stay";

    source->Stop();
    Frames(2);
    for (int i = 0; i < 64; ++i) EXPECT_FLOAT_EQ(Height(i), visualizer->minHeight) << "bar " << i;
}

// The bars keep following the scene's sources as they come and go: one made while the bars were
// already drawing, one whose object is switched off (silent to the bars though it plays), and one
// destroyed while it plays.
TEST_F(VisualizerTest, TheBarsFollowSourcesMadeSwitchedOffAndDestroyedWhileTheyDraw) {
    Frames(3);
    auto* late = engine::GameObject::Create("Late")->AddComponent<engine::AudioSource>();
    late->SetClip(Tone(3, 5000));
    late->Play();
    Frames(10);
    const int band = engine::FrequencySpectrum::BandOf(5000, 64, kRate);
    EXPECT_GT(Height(band), 100) << "a source made after the bars started shows";

    late->gameObject()->SetActive(false);
    Frames(3);
    EXPECT_FLOAT_EQ(Height(band), visualizer->minHeight) << "a source under a switched-off object does not";

    late->gameObject()->SetActive(true);
    late->Play();
    Frames(10);
    // The bar has to be up before the destroy, or the floor height read afterwards would prove
    // nothing.
    ASSERT_GT(Height(band), 100);
    engine::Destroy(late->gameObject());
    Frames(3);
    EXPECT_FLOAT_EQ(Height(band), visualizer->minHeight) << "a destroyed source is let go";
}

}  // namespace
