#pragma once
// A frame-rate display for testing, drawn through the Text label on its own object (one is added
// when missing) and only while `render` is set: every `frequency` seconds it shows the average of
// time scale / frame time with `nbDecimal` decimals and " FPS", green at 30 or more, red above 10,
// yellow at 10 or less.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Velmora::Utils {

class HUDFPS : public engine::Component {
  public:
    bool render = false;
    float frequency = 0.5f;  // seconds between refreshes
    int nbDecimal = 1;       // clamped to 0..10
    float windowX = 80, windowY = 40, windowWidth = 75, windowHeight = 50;

    /* READING */
    const std::string& sFPS() const { return text_; }
    engine::Color color() const { return color_; }

    /* COUNTING (called every frame by Update; public so it can be driven directly) */
    void AddFrame(float timeScale, float frameTime);
    static std::string Format(float fps, int decimals);  // "59.9 FPS"
    static engine::Color ColorFor(float fps);

    void Awake() override;
    void Update() override;

  private:
    void Show();
    float accum_ = 0;
    int frames_ = 0;
    float elapsed_ = 0;
    std::string text_;
    engine::Color color_ = engine::Color::White();
    engine::Text* label_ = nullptr;
};

}  // namespace Velmora::Utils
