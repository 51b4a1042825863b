/*
 * Reads, writes, checks and deletes files, with paths taken as absolute or placed under the app's
 * data folder. The two save methods share one write routine that replaces a file by renaming a
 * finished temporary over it. An empty path is turned away before the disk is touched, and
 * failures come back as an empty optional or false instead of an exception.
 */
#include "game/data/utils/FileUtilities.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace fs = std::filesystem;

namespace Velmora::Utils {

namespace {

std::string Resolve(const std::string& filePath, bool isAbsolutePath) {
    return isAbsolutePath ? filePath : FileUtilities::GetWritablePath(filePath);
}

// Written to a temporary file in the same folder, flushed to disk and renamed over the old one, so
// the name holds either the old content or the whole new one, never a part.
std::optional<std::string> Write(const Bytes& bytes, const std::string& full) {
    std::error_code ec;
    fs::path path(full);
    // An error here is not checked on its own: if the folder is still missing, mkstemp fails and
    // the function returns nullopt.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // The temporary must sit in the target's folder because rename cannot move a file across file
    // systems.
    std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    // mkstemp replaces the X's inside pattern, so from here on pattern holds the real temporary
    // name that rename and unlink need.
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return std::nullopt;
    ::fchmod(fd, 0644);
    bool ok = true;
    // write may take only part of the data, so the loop resumes at done; a call interrupted by a
    // signal is simply repeated. Empty input skips the loop and saves an empty file.
    for (size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the expression so that the descriptor is released even after an
    // earlier failure.
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(pattern.c_str(), full.c_str()) == 0;
    if (!ok) {
        ::unlink(pattern.c_str());
        return std::nullopt;
    }
    // Syncing the folder makes the rename itself durable. The new file is already in place, so a
    // failure here does not change the result.
    int folder = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return full;
}

}  // namespace

std::string FileUtilities::GetWritablePath(const std::string& relativeFilePath) {
    return engine::Application::persistentDataPath() + "/" + relativeFilePath;
}

// An existing empty file gives an empty Bytes, while a file that cannot be opened gives nullopt.
std::optional<Bytes> FileUtilities::LoadFile(const std::string& filePath, bool isAbsolutePath) {
    if (filePath.empty()) return std::nullopt;
    std::ifstream in(Resolve(filePath, isAbsolutePath), std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileUtilities::IsFileExist(const std::string& filePath, bool isAbsolutePath) {
    if (filePath.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(Resolve(filePath, isAbsolutePath), ec);
}

std::optional<std::string> FileUtilities::SaveFile(const Bytes& bytes, const std::string& filePath,
                                                   bool isAbsolutePath, bool /*isSaveResource*/) {
    if (filePath.empty()) return std::nullopt;
    auto saved = Write(bytes, Resolve(filePath, isAbsolutePath));
    if (!saved) engine::Log::Warning("Pondrel FileUtilities.SaveFile ex: cannot write " + filePath);
    return saved;
}

// The path is used as it stands, without the data folder in front, so callers resolve it
// beforehand.
std::optional<std::string> FileUtilities::SaveFileOtherThread(const Bytes& bytes,
                                                              const std::string& filePath) {
    if (filePath.empty()) return std::nullopt;
    return Write(bytes, filePath);  // no logging: the log is not for worker threads
}

void FileUtilities::DeleteFile(const std::string& filePath, bool isAbsolutePath) {
    if (filePath.empty()) return;
    std::error_code ec;
    fs::remove(Resolve(filePath, isAbsolutePath), ec);
}

}  // namespace Velmora::Utils
