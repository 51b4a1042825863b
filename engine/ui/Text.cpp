/*
 * Removes the known tags and copies everything else unchanged, so "a < b" survives.
 */
#include "engine/ui/Text.h"

namespace engine {

std::string Text::StripRichText(const std::string& text) {
    static const char* kTags[] = {"color", "/color", "size", "/size", "b", "/b", "i", "/i"};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string inner = text.substr(i + 1, close - i - 1);
                // Cuts off any value: "size=20" gives "size", and without '=' the whole text is
                // the name.
                std::string name = inner.substr(0, inner.find('='));
                bool known = false;
                for (const char* tag : kTags) known = known || name == tag;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is copied, so a known tag inside an unknown one is still found:
        // "<x<b>" gives "<x".
        out += text[i++];
    }
    return out;
}

}  // namespace engine
