#pragma once
// Makes a file or folder unwritable until the end of the scope: its write permissions are removed
// and, since they do not bind the superuser, it is also marked immutable where the file system and
// the process's privileges allow. works() says whether writing is really refused.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace velmora_test {

class Unwritable {
  public:
    explicit Unwritable(std::string path) : path_(std::move(path)) {
        struct stat info {};
        if (stat(path_.c_str(), &info) != 0) return;
        mode_ = info.st_mode & 07777;
        chmod(path_.c_str(), mode_ & ~0222);
        immutable_ = SetImmutable(true);
        works_ = immutable_ || geteuid() != 0;
    }
    ~Unwritable() {
        if (immutable_) SetImmutable(false);
        chmod(path_.c_str(), mode_);
    }
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;

    bool works() const { return works_; }

  private:
    bool SetImmutable(bool on) {
        int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return ok;
    }

    std::string path_;
    mode_t mode_ = 0;
    bool immutable_ = false;
    bool works_ = false;
};

}  // namespace velmora_test
