#pragma once
// What happened to an advert: tapped, shown, watched to the end.
#include <array>
#include <string>

enum class Click_Impression {
    click = 0,
    impression = 1,
    finish = 2,
};

// The value's name as it is sent or stored; "" for a number outside the list.
inline std::string ToString(Click_Impression value) {
    static const std::array<const char*, 3> names = {"click", "impression", "finish"};
    auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : "";
}
