#pragma once
// An RGBA colour with float channels in [0, 1].
#include <optional>
#include <string>

namespace engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static Color Lerp(const Color& a, const Color& b, float t);    // per channel, t clamped
    static std::optional<Color> FromHex(const std::string& text);  // "#RRGGBB" or "#RRGGBBAA"
    static Color Hex(const std::string& text);                     // FromHex, or white when invalid
    std::string ToHex(bool withAlpha = false) const;               // "RRGGBB" upper case, no '#'
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
