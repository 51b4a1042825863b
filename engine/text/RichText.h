#pragma once
// The rich-text markup of labels: <color='#RRGGBB'> (also <color=#RRGGBB>, "#RRGGBBAA" and a few colour
// names), </color>, <size=N> (pixels, or N% of the enclosing size), </size>, <b>, </b>, <i>, </i>.
// Tags nest; a tag left open lasts to the end; a closing tag with nothing open is dropped; any other
// or malformed tag is shown as text. Everything between <noparse> and </noparse> (or the end) is
// text, tags included: Escape wraps outside text (a file or player name) that way, so a name that
// looks like markup is shown as it is instead of restyling the label.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct TextSpan {
    std::string text;  // UTF-8, no markup left
    Color color;
    float size = 0;
    bool bold = false;
    bool italic = false;
    bool labelColor = true;  // in the label's own colour: no colour tag is open around it
};

class RichText {
  public:
    static std::vector<TextSpan> Parse(const std::string& markup, const Color& baseColor, float baseSize);
    static std::string Strip(const std::string& markup);               // the text without its tags
    static std::string Escape(const std::string& text);  // markup that shows `text` as it stands
    static std::vector<uint32_t> DecodeUtf8(const std::string& text);  // invalid bytes become U+FFFD
};

}  // namespace engine
