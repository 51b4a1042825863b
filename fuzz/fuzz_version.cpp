// Dotted version texts: two inputs split at the first newline.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/utils/VersionText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t cut = text.find('\n');
    std::string a = text.substr(0, cut), b = cut == std::string::npos ? "" : text.substr(cut + 1);
    int ab = Velmora::Utils::VersionText::Compare(a, b);
    int ba = Velmora::Utils::VersionText::Compare(b, a);
    if (ab != -ba) __builtin_trap();  // the order must be antisymmetric
    return 0;
}
