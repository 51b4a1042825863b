/*
 * Gives a test a private folder for real files: the constructor creates it, File builds paths
 * inside it, Entries lists what is there, and the destructor deletes the whole tree.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora_test {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-storage-XXXXXX").string();
        // mkdtemp replaces the six X's in place, hence the writable, NUL-terminated buffer. If it
        // fails, path_ stays empty and the destructor deletes nothing.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) path_ = buffer.data();
    }
    ~TempFolder() {
        // With an error_code, remove_all reports a failed deletion without throwing out of the
        // destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    // Names of the entries whose name contains `part`.
    std::vector<std::string> Entries(const std::string& part) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::string name = entry.path().filename().string();
            if (name.find(part) != std::string::npos) names.push_back(name);
        }
        return names;
    }

  private:
    std::string path_;
};

}  // namespace velmora_test
