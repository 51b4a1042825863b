#pragma once
// A text label. The renderer lays it out in its rect (engine/text) with these settings; rich text
// understands <color='#RRGGBB'>, <size=N>, <b> and <i> when richText is on.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
  public:
    /* CONTENT AND LOOK (plain fields, read by the renderer) */
    std::string text;
    std::string font;   // font key for the text renderer; empty = the default font
    int fontSize = 28;  // canvas units
    bool bold = false;
    bool italic = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wrap = true;  // wrap at the rect's width; false: lines overflow it
    float lineSpacing = 1.0f;
    bool bestFit = false;  // shrink down to minFontSize until it fits the rect
    int minFontSize = 10;
    bool ellipsis = false;  // without wrap: a line still too wide for the rect ends in "…"
    // A ring of outlineColor around every glyph, outlineWidth canvas units wide (0: none), so a label
    // reads on any picture behind it.
    Color outlineColor = Color(0, 0, 0, 1);
    float outlineWidth = 0;

    Text() { raycastTarget = false; }  // labels rarely take the pointer; buttons use their image

    static std::string StripRichText(const std::string& text);  // the text without its tags
};

}  // namespace engine
