#pragma once
// Shared pieces of the in-game screens' layouts (continue offer, pause, results): the icon code
// points, the palette on top of the popups' one, and round and icon-pill buttons.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

struct InGameLook {
    /* ICONS (Font Awesome 4, the "icons" font) */
    static constexpr const char* kGem = "\xEF\x88\x99";     // U+F219 diamond
    static constexpr const char* kVideo = "\xEF\x80\xBD";   // U+F03D video camera
    static constexpr const char* kPlay = "\xEF\x81\x8B";    // U+F04B play
    static constexpr const char* kPause = "\xEF\x81\x8C";   // U+F04C pause
    static constexpr const char* kHome = "\xEF\x80\x95";    // U+F015 home
    static constexpr const char* kReplay = "\xEF\x80\x9E";  // U+F01E rotate right
    static constexpr const char* kTrophy = "\xEF\x82\x91";  // U+F091 trophy
    static constexpr const char* kShare = "\xEF\x87\xA0";   // U+F1E0 share
    static constexpr const char* kStar = "\xEF\x80\x85";    // U+F005 star
    static constexpr const char* kMusic = "\xEF\x80\x81";   // U+F001 music
    static constexpr const char* kHeart = "\xEF\x80\x84";   // U+F004 heart

    /* PALETTE */
    static constexpr engine::Color kGemColor{0.435f, 0.906f, 0.949f, 1};  // diamonds
    static constexpr engine::Color kStarGold{1.0f, 0.82f, 0.25f, 1};      // earned stars
    static constexpr engine::Color kStarEmpty{1, 1, 1, 0.16f};            // a star's empty place
    static constexpr engine::Color kGreen{0.0f, 0.878f, 0.192f, 1};       // #00E031
    static constexpr engine::Color kButtonInk{0.106f, 0.122f, 0.231f, 1}; // words on a light button

    /* HUD OVER THE SKY: every label drawn straight over the 3D run carries a dark outline, so it
       reads on the palest and the darkest sky alike */
    static constexpr engine::Color kHudInk{0.063f, 0.071f, 0.157f, 0.92f};  // outlines, plates
    static constexpr float kHudOutline = 6;                                 // canvas units
    static void Outline(engine::Text* label, float width = kHudOutline);

    /* BUTTONS (placed by their centre at `anchor` of the parent) */
    static engine::Button* Round(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                                 engine::Vec2 position, float size, engine::Color fill, const char* glyph,
                                 engine::Color glyphColor);
    // A pill with an icon at its left and a label; `label` receives the label when asked for.
    static engine::Button* IconPill(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                                    engine::Vec2 position, engine::Vec2 size, engine::Color fill,
                                    const char* glyph, const std::string& text, const std::string& key = "",
                                    engine::Text** label = nullptr);
};
