/*
 * Answers yes to every permission, posting the callback to MainThread instead of calling it inside
 * Request; an empty callback is skipped.
 */
#include "engine/platform/StoragePermission.h"

#include "engine/core/MainThread.h"

namespace engine {

bool StoragePermission::IsGranted(const std::string&) { return true; }

void StoragePermission::Request(std::function<void(bool)> done, const std::string& permission) {
    bool granted = IsGranted(permission);
    MainThread::Post([done = std::move(done), granted] {
        if (done) done(granted);
    });
}

}  // namespace engine
