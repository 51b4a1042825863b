#pragma once
// The kind of the current landing streak on the score bar. The label shows the value's name as it
// stands ("PERFECT", "GOOD", "MISS"); it is not translated.
#include <string>

enum class SCOREKET { NONE = 0, PERFECT = 1, GOOD = 2, MISS = 3 };

// The value's name; "" for a number outside the list.
inline std::string ToString(SCOREKET value) {
    switch (value) {
        case SCOREKET::NONE:
            return "NONE";
        case SCOREKET::PERFECT:
            return "PERFECT";
        case SCOREKET::GOOD:
            return "GOOD";
        case SCOREKET::MISS:
            return "MISS";
    }
    return "";
}
