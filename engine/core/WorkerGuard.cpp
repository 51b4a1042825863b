#include "engine/core/WorkerGuard.h"

#include <new>
#include <stdexcept>

namespace engine {

std::string WorkerGuard::Reason(std::exception_ptr thrown) noexcept {
    // The short texts fit a string's own storage, so they are had even when memory is not.
    try {
        std::rethrow_exception(thrown);
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (const std::exception& e) {
        try {
            std::string what = e.what();
            return what.empty() ? "unnamed error" : what;
        } catch (...) {
            return "out of memory";
        }
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace engine
