/*
 * Blends colours and converts them to and from hex text. Parsing turns each pair of digits into a
 * byte and divides it by 255; writing multiplies by 255 and rounds, so a parsed byte comes back
 * unchanged.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::optional<Color> Color::FromHex(const std::string& text) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1 and keeps that value when the text has only six digits.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int value = 0;
        for (char c : hex.substr(i * 2, 2)) {
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return std::nullopt;
            // The first digit is the high one: "80" gives 8 * 16 + 0 = 128, stored as about 0.502.
            value = value * 16 + digit;
        }
        channels[i] = value / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

Color Color::Hex(const std::string& text) { return FromHex(text).value_or(White()); }

std::string Color::ToHex(bool withAlpha) const {
    // Clamping keeps each channel to two digits; rounding makes 0.5 (127.5) into 128, written as
    // 80.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char buf[16];
    if (withAlpha)
        std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    else
        std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(r), byte(g), byte(b));
    return buf;
}

}  // namespace engine
