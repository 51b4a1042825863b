#pragma once
// File helpers in the app's data folder (paths are relative to it unless isAbsolutePath).
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Utils {

using Bytes = std::vector<unsigned char>;

class FileUtilities {
  public:
    static std::string GetWritablePath(const std::string& relativeFilePath);  // data folder + "/" + path
    static std::optional<Bytes> LoadFile(const std::string& filePath, bool isAbsolutePath = false);
    static bool IsFileExist(const std::string& filePath, bool isAbsolutePath = false);
    static std::optional<std::string> SaveFile(const Bytes& bytes, const std::string& filePath,
                                               bool isAbsolutePath = false, bool isSaveResource = false);
    static std::optional<std::string> SaveFileOtherThread(const Bytes& bytes, const std::string& filePath);
    static void DeleteFile(const std::string& filePath, bool isAbsolutePath = false);
};

}  // namespace Velmora::Utils
