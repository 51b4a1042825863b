// The install-tracking keys file (tracking.json) in the data folder.
#include <cstddef>
#include <cstdint>

#include "fuzz/ScratchFiles.h"
#include "game/services/TrackingKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TrackingKeys::LoadFrom(fuzz::WriteScratch("tracking.json", data, size));
    return 0;
}
