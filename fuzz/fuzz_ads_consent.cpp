// The advert consent answer kept in the data folder (ads_consent.json).
#include <cstddef>
#include <cstdint>

#include "engine/services/SimulatedAdvertNetwork.h"
#include "fuzz/ScratchFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SimulatedAdvertNetwork network(fuzz::WriteScratch("ads_consent.json", data, size));
    network.consent();
    return 0;
}
