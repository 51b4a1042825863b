#include "game/data/utils/FileUtilities.h"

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

std::optional<std::string> Write(const Bytes& bytes, const std::string& full) {
    std::error_code ec;
    fs::path path(full);
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return std::nullopt;
    return full;
}

}  // namespace

std::string FileUtilities::GetWritablePath(const std::string& relativeFilePath) {
    return engine::Application::persistentDataPath() + "/" + relativeFilePath;
}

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
