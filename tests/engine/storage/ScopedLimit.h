#pragma once
// Lowers one of the process's resource limits until the end of the scope: RLIMIT_NOFILE to the file
// handles already open (no file can be opened), RLIMIT_FSIZE to one byte (as if the disk were full).
// Writes past the size limit fail with EFBIG instead of raising SIGXFSZ while it is in force.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace velmora_test {

class ScopedLimit {
  public:
    static ScopedLimit NoFreeFileHandles() { return ScopedLimit(RLIMIT_NOFILE, OpenHandles()); }
    static ScopedLimit FullDisk() { return ScopedLimit(RLIMIT_FSIZE, 1); }

    ~ScopedLimit() { Lift(); }
    ScopedLimit(ScopedLimit&& other) noexcept
        : resource_(other.resource_), old_(other.old_), active_(other.active_) {
        other.active_ = false;
    }
    ScopedLimit(const ScopedLimit&) = delete;
    ScopedLimit& operator=(const ScopedLimit&) = delete;

    void Lift() {
        if (!active_) return;
        active_ = false;
        setrlimit(resource_, &old_);
        if (resource_ == RLIMIT_FSIZE) signal(SIGXFSZ, SIG_DFL);
    }

  private:
    ScopedLimit(int resource, rlim_t value) : resource_(resource) {
        getrlimit(resource_, &old_);
        if (resource_ == RLIMIT_FSIZE) signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = old_;
        lowered.rlim_cur = value;
        active_ = setrlimit(resource_, &lowered) == 0;
    }
    // The lowest free file handle: a new handle must be below the limit, and all below it are taken.
    static rlim_t OpenHandles() {
        int probe = dup(STDERR_FILENO);
        if (probe >= 0) close(probe);
        return probe >= 0 ? static_cast<rlim_t>(probe) : 0;
    }

    int resource_;
    rlimit old_{};
    bool active_ = false;
};

}  // namespace velmora_test
