#pragma once
// Text drawn in the 3D scene (a tile's label) in its object's local XY plane facing -z, unlit and
// blended. size is the height of one em in world units; anchor is the point of the text block that
// sits on the object's position.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"

namespace engine {

class TextMesh : public Component {
  public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    /* CONTENT AND LOOK (plain fields) */
    std::string text;
    Color color = Color::White();
    float size = 1;  // world units per em
    Anchor anchor = Anchor::MiddleCenter;
    HorizontalAlign alignment = HorizontalAlign::Center;  // of the lines among themselves
    FontStyle fontStyle = FontStyle::Bold;
    bool richText = true;
    int pixelSize = 64;      // rasterised size of the glyphs
    bool billboard = false;  // turn to face the camera

    const TextLayout& layout();  // laid out at pixelSize (cached until a field other than color changes)
    Vec2 anchorOffset();         // where the anchor lies in the layout's box space

    /* LIFECYCLE */
    void OnEnable() override;
    void OnDisable() override;
    ~TextMesh() override;

  private:
    TextLayout cached_;
    std::string cachedText_;
    int cachedPixelSize_ = -1;
    FontStyle cachedStyle_ = FontStyle::Regular;
    HorizontalAlign cachedAlign_ = HorizontalAlign::Left;
    Color cachedColor_;
    bool cachedRich_ = false;
};

}  // namespace engine
