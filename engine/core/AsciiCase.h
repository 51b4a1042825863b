#pragma once
// Comparisons of ASCII text that ignore letter case, for protocol words (URL schemes, header names).
#include <cctype>
#include <cstring>
#include <string>

namespace engine {

// Whether `text` begins with `lowerPrefix`, whatever the case of its letters; the prefix is lower case.
inline bool StartsWithNoCase(const std::string& text, const char* lowerPrefix) {
    const size_t n = std::strlen(lowerPrefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != lowerPrefix[i]) return false;
    return true;
}

}  // namespace engine
