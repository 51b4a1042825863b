#pragma once
// An inclusive range of the values a number read from outside may take. NaN lies in no range.
#include <sstream>
#include <string>

namespace engine {

template <class T>
struct NumberRange {
    T min;
    T max;

    constexpr bool Contains(T value) const { return value >= min && value <= max; }
    constexpr T Clamp(T value) const { return value < min ? min : value > max ? max : value; }
    std::string Text() const {  // "min..max", for log lines
        std::ostringstream out;
        out << min << ".." << max;
        return out.str();
    }
};

}  // namespace engine
