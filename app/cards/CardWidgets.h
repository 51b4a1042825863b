#pragma once
// The pieces both service cards are made of: a full-screen backdrop that swallows the pointer, a
// rounded panel, labels and rounded buttons. Sizes are canvas units (720 x 1280 reference).
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class CardWidgets {
  public:
    /* COLOURS */
    static constexpr engine::Color kBackdrop{0.02f, 0.02f, 0.05f, 0.82f};
    static constexpr engine::Color kPanel{0.13f, 0.14f, 0.2f, 1.0f};
    static constexpr engine::Color kAccent{0.0f, 0.878f, 0.192f, 1.0f};  // the game's highlight green
    static constexpr engine::Color kMuted{0.36f, 0.38f, 0.46f, 1.0f};
    static constexpr engine::Color kLabel{1.0f, 1.0f, 1.0f, 1.0f};

    /* BUILDING (call inside a BuildScope; every piece gets a RectTransform) */
    static engine::GameObject* Backdrop(const std::string& name,
                                        engine::GameObject* parent);  // stretched, raycast target
    static engine::GameObject* Panel(engine::GameObject* parent, engine::Vec2 size);  // centred, rounded
    static engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                               int fontSize, engine::Vec2 position,
                               engine::Vec2 size);  // centred at position from the parent's centre
    static engine::Button* RoundButton(const std::string& name, engine::GameObject* parent,
                                       const std::string& label, engine::Color colour, engine::Vec2 position,
                                       engine::Vec2 size);  // label on a child "Text"
    static engine::Image* Ring(engine::GameObject* parent, engine::Vec2 position,
                               float diameter);  // a radial fill around a countdown
};
