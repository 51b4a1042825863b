#pragma once
// The shared look of the shell's popups, laid out on the 720 x 1280 canvas: a dark translucent
// backdrop over the whole screen, a rounded "Window" card with a soft shadow, a round icon badge
// over its top edge, a bold title, body text and pill buttons.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

class PopupLayout {
  public:
    /* PALETTE */
    static constexpr engine::Color kBackdrop{0.02f, 0.02f, 0.07f, 0.74f};
    static constexpr engine::Color kCard{0.118f, 0.110f, 0.227f, 1.0f};      // deep indigo
    static constexpr engine::Color kCardEdge{0.231f, 0.216f, 0.420f, 1.0f};  // the card's rim
    static constexpr engine::Color kInk{1, 1, 1, 1};                         // titles
    static constexpr engine::Color kSoftInk{0.80f, 0.81f, 0.93f, 1.0f};      // body text
    static constexpr engine::Color kPink{1.0f, 0.310f, 0.545f, 1.0f};        // main action
    static constexpr engine::Color kMint{0.239f, 0.863f, 0.592f, 1.0f};      // positive action
    static constexpr engine::Color kGold{1.0f, 0.820f, 0.400f, 1.0f};        // ratings, ranks
    static constexpr engine::Color kSky{0.353f, 0.627f, 1.0f, 1.0f};         // information
    static constexpr engine::Color kMuted{0.243f, 0.227f, 0.427f, 1.0f};     // secondary buttons

    /* ICONS (Font Awesome 4, the "icons" font) */
    static constexpr const char* kIconInfo = "\xEF\x81\x9A";    // U+F05A info circle
    static constexpr const char* kIconExit = "\xEF\x82\x8B";    // U+F08B sign out
    static constexpr const char* kIconHeart = "\xEF\x80\x84";   // U+F004 heart
    static constexpr const char* kIconBulb = "\xEF\x83\xAB";    // U+F0EB light bulb
    static constexpr const char* kIconStar = "\xEF\x80\x85";    // U+F005 star
    static constexpr const char* kIconTrophy = "\xEF\x82\x91";  // U+F091 trophy
    static constexpr const char* kIconClose = "\xEF\x80\x8D";   // U+F00D cross
    static constexpr const char* kIconHand = "\xEF\x82\xA6";    // U+F0A6 hand pointing up
    static constexpr const char* kIconLock = "\xEF\x80\xA3";    // U+F023 lock
    static constexpr const char* kIconCheck = "\xEF\x80\x8C";   // U+F00C check

    /* THE FRAME OF A POPUP */
    struct Frame {
        engine::GameObject* root = nullptr;    // "<name>(Clone)", stretched over the parent
        engine::Image* backdrop = nullptr;     // the popup's bg
        engine::GameObject* window = nullptr;  // "Window": the card that slides
        engine::Text* title = nullptr;
    };
    // The root, backdrop and window card of `size` centred on the screen, with the badge and title.
    static Frame Build(const std::string& name, engine::Transform* parent, engine::Vec2 size,
                       const char* icon, engine::Color accent, const std::string& title,
                       const std::string& titleKey = "");

    // The card of every popup: a "Window" of `size` at `position` from the parent's centre, holding
    // its soft shadow (dropped by `shadowDrop`), its rim and the card that takes the taps on it.
    static engine::GameObject* Window(engine::Transform* parent, engine::Vec2 position, engine::Vec2 size,
                                      float shadowDrop = 10);

    // Gives a built frame's window a new size: the card, its rim and shadow follow; what is anchored
    // to the window's top keeps its place under the badge.
    static void ResizeWindow(engine::GameObject* window, engine::Vec2 size);

    /* PIECES (anchored at `anchor` of the parent, placed by their centre) */
    static engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                                     engine::Vec2 position, engine::Vec2 size);
    static engine::Text* Label(
        const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 position,
        engine::Vec2 size, const std::string& text, int fontSize, bool bold, engine::Color color,
        const std::string& key = "");  // key: localized, refreshed on a language change
    static engine::Image* Rounded(engine::GameObject* object, engine::Color color, int radius);
    static engine::Button* Pill(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size, engine::Color fill,
                                const std::string& text, const std::string& key = "");
    static engine::Button* CloseCross(engine::Transform* window);  // round cross at the top-right corner
    static engine::Text* Icon(engine::GameObject* object, const char* glyph, int size, engine::Color color);
    // Makes a placed `view` a vertically scrolling list: it takes the drags between rows and clips
    // its "Content" child, which hangs from its top edge at the given height.
    struct VerticalList {
        engine::ScrollRect* scroll = nullptr;
        engine::RectTransform* content = nullptr;
    };
    static VerticalList MakeVerticalList(engine::GameObject* view, float contentHeight = 0);

    /* COMPOSED TEXTS */
    static std::string Localized(const std::string& key,
                                 const std::string& fallback);  // the table's text, else fallback
    // A name from outside (a file's, a song's) in a message: in the highlight green and shown as it
    // stands, whatever markup it seems to hold.
    static std::string HighlightedName(const std::string& name);
};
