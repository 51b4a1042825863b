#pragma once
// The runtime permission to read the device's shared storage. A desktop process may always read
// what its user can, so it is granted there; the answer still arrives on the main thread, as on a
// phone where the user is asked.
#include <functional>
#include <string>

namespace engine {

class StoragePermission {
  public:
    static constexpr const char* kReadExternalStorage = "android.permission.READ_EXTERNAL_STORAGE";

    static bool IsGranted(const std::string& permission = kReadExternalStorage);  // true on the desktop
    static void Request(std::function<void(bool granted)> done,
                        const std::string& permission = kReadExternalStorage);  // done on the next drain
};

}  // namespace engine
