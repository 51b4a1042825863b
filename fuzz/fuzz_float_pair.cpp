// The "least:greatest" pairs of the remote tunables.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/RemoteVariables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FloatPair pair = RemoteVariables::ParseFloatPair(std::string(reinterpret_cast<const char*>(data), size));
    if (pair[0] != pair[0] || pair[1] != pair[1]) __builtin_trap();  // never NaN
    return 0;
}
