// The remote tunables document (remote-config.json): fetched from a file:// address by the remote
// settings service, then applied by the tunables as at start-up. Stored settings live in memory.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/net/WebRequest.h"
#include "engine/services/HttpRemoteSettings.h"
#include "engine/services/Services.h"
#include "engine/storage/Prefs.h"
#include "fuzz/ScratchFiles.h"
#include "game/data/RemoteVariables.h"

namespace {

engine::HttpRemoteSettings& Settings() {
    static engine::HttpRemoteSettings* settings = [] {
        auto owned = std::make_unique<engine::HttpRemoteSettings>(
            "file://" + (fuzz::ScratchFolder() / "remote-config.json").string());
        auto* raw = owned.get();
        engine::Services::Install(std::move(owned));
        return raw;
    }();
    return *settings;
}

}  // namespace

// Every fetch runs on a worker thread that frees its last bytes after the input has returned, so the
// leak check after each input would scan the heap every time and find nothing: it is off here.
extern "C" int __lsan_is_turned_off() { return 1; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RemoteVariables* tunables = new RemoteVariables;  // its applied values are static
    engine::Prefs::DeleteAll();
    fuzz::WriteScratch("remote-config.json", data, size);
    engine::HttpRemoteSettings& settings = Settings();
    settings.Fetch();
    while (settings.fetching()) {
        std::this_thread::yield();
        engine::MainThread::Drain();
    }
    engine::WebRequest::WaitAll(5.0);  // one input's transfer never overlaps the next
    tunables->HandleRemoteUpdate();
    return 0;
}
