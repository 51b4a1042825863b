/*
 * Keeps int and string values in one process-wide map and, while a folder is open, mirrors them to
 * a sealed file there. Open fetches the key first and then uses it to unseal the file into the
 * map. Reads are answered from the map; a write that changes something reseals the whole map and
 * replaces the file. An empty folder name in the shared state means memory-only mode, which is
 * also where a failed Open ends up, so that one field decides whether anything touches the disk.
 * No lock guards the state, so callers must not use it from several threads at once.
 */
#include "engine/storage/EncryptedPrefs.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, std::string>;  // serialised type tag: 0 int, 1 string
using Values = std::map<std::string, Value>;
using Bytes = std::vector<unsigned char>;
using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Checked before decryption, so a file of another kind is told apart from one that fails
// authentication.
constexpr unsigned char kMagic[4] = {'V', 'E', 'P', '1'};  // file format version

struct State {
    std::string folder;  // "" while in memory
    Key key{};
    Values values;
    bool memoryNoticeGiven = false;
    bool foundDamaged = false;  // Open moved a damaged store aside
};

State& S() {
    static State state;
    return state;
}

std::string ErrnoText() { return std::strerror(errno); }

// A write may take only part of the data, so it loops until all is out. An interrupted call is
// repeated; a result of 0 counts as failure, since retrying it could spin forever.
bool WriteAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads a whole regular file (never through a symbolic link). Empty optional when it is absent.
std::optional<Bytes> ReadFile(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Absence leaves `error` untouched. Callers pass in an empty string and tell "absent" from
        // "failed" by whether it is still empty.
        if (errno != ENOENT) error = path + ": " + ErrnoText();
        return std::nullopt;
    }
    Bytes data;
    struct stat info {};
    // Checks the opened descriptor rather than the path, so the file examined is the file read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + ": not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    unsigned char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = path + ": " + ErrnoText();
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.insert(data.end(), buffer, buffer + n);
    }
    ::close(fd);
    return data;
}

// Makes a rename in the folder itself durable, since syncing a file does not cover its directory
// entry. Best effort: a failure here is not reported.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Creates the install's key. O_EXCL: an existing key file is never replaced or widened.
bool CreateKey(const std::string& path, Key& key, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create the key file " + path + ": " + ErrnoText();
        return false;
    }
    randombytes_buf(key.data(), key.size());
    bool ok = WriteAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    // The text is taken before close and unlink, which may change errno.
    if (!ok) error = "cannot write the key file " + path + ": " + ErrnoText();
    ::close(fd);
    // A partly written key file would be taken for a damaged one at the next start, so it is
    // removed.
    if (!ok) {
        ::unlink(path.c_str());
        sodium_memzero(key.data(), key.size());
    }
    return ok;
}

// Picks a free name: if path.damaged-1700000000 is taken, it tries path.damaged-1700000000-2, then
// -3. symlink_status makes a dangling link count as taken too.
std::string AsideName(const std::string& path) {
    std::string base = path + ".damaged-" + std::to_string(std::time(nullptr));
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Loads the install's key, creating it on first use. A key file of the wrong size (damaged) is moved
// aside and replaced: whatever it sealed is lost either way.
bool LoadOrCreateKey(const std::string& path, Key& key, std::string& error) {
    std::optional<Bytes> data = ReadFile(path, error);
    // No data and no error means the file is absent, the one case where a key is created here.
    if (!data) return error.empty() && CreateKey(path, key, error);
    struct stat info {};
    // Tests the group and other permission bits: 0644 & 077 is 044 and warns, 0600 gives 0. The
    // key is used either way.
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0)
        Log::Warning("EncryptedPrefs: the key file " + path + " can be read by other users");
    if (data->size() == key.size()) {
        std::memcpy(key.data(), data->data(), key.size());
        // Wipes the extra copy of the key before the vector frees its memory.
        sodium_memzero(data->data(), data->size());
        return true;
    }
    sodium_memzero(data->data(), data->size());
    std::string aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = "the key file " + path + " is damaged and cannot be moved aside: " + ec.message();
        return false;
    }
    Log::Warning("EncryptedPrefs: the key file was damaged; moved it aside to " + aside +
                 " and made a new key");
    // A store sealed with the old key will not open under this one, so LoadStore then finds it
    // damaged and moves it aside.
    return CreateKey(path, key, error);
}

/* SERIALISATION: u32 count, then per entry u8 type, u32 key length, key, and a little-endian i32 or
   a u32 length and the text. */

void PutU32(Bytes& out, uint32_t v) {
    // Lowest byte first, whatever the machine's own order: 258 becomes 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void PutText(Bytes& out, const std::string& text) {
    PutU32(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// The single entry "a" = 5 gives 14 bytes: 4 for the count, 1 type, 4 key length, 1 key, 4 value.
Bytes Serialise(const Values& values) {
    Bytes out;
    PutU32(out, static_cast<uint32_t>(values.size()));
    for (const auto& [key, value] : values) {
        // The tag is the alternative's position in Value, so reordering that variant would change
        // the meaning of existing files.
        out.push_back(static_cast<unsigned char>(value.index()));
        PutText(out, key);
        if (const int* i = std::get_if<int>(&value))
            PutU32(out, static_cast<uint32_t>(*i));
        else
            PutText(out, std::get<std::string>(value));
    }
    return out;
}

// A bounds-checked cursor. `at` never passes data.size(), so the subtractions in the checks cannot
// wrap around, however large a length the file claims.
struct Reader {
    const Bytes& data;
    size_t at = 0;
    bool U32(uint32_t& v) {
        if (data.size() - at < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data[at + i]) << (8 * i);
        at += 4;
        return true;
    }
    bool Text(std::string& text) {
        uint32_t size;
        if (!U32(size) || data.size() - at < size) return false;
        text.assign(reinterpret_cast<const char*>(data.data() + at), size);
        at += size;
        return true;
    }
};

bool Parse(const Bytes& plain, Values& values) {
    Reader in{plain};
    uint32_t count;
    if (!in.U32(count)) return false;
    for (uint32_t n = 0; n < count; ++n) {
        // Also ends the loop early when the count promises more entries than there are bytes.
        // Nothing is reserved from the count beforehand.
        if (in.at >= plain.size()) return false;
        unsigned char type = plain[in.at++];
        std::string key;
        if (!in.Text(key)) return false;
        if (type == 0) {
            uint32_t v;
            if (!in.U32(v)) return false;
            // Undoes the cast in Serialise: -1 is stored as FF FF FF FF and comes back as -1.
            values[key] = static_cast<int>(v);
        } else if (type == 1) {
            std::string text;
            if (!in.Text(text)) return false;
            values[key] = std::move(text);
        } else {
            return false;
        }
    }
    // Leftover bytes mean the count and the contents disagree, so they fail the parse as well.
    return in.at == plain.size();
}

enum class Loaded { Values, Nothing, Damaged, Unreadable };

// Reads the sealed values into `values`. A file that is not a sealed store, was altered or was sealed
// with another key is Damaged; one that cannot be read at all is Unreadable.
Loaded LoadValues(const std::string& path, const Key& key, Values& values, std::string& why) {
    std::optional<Bytes> data = ReadFile(path, why);
    if (!data) return why.empty() ? Loaded::Nothing : Loaded::Unreadable;
    constexpr size_t header = sizeof kMagic + crypto_secretbox_NONCEBYTES;
    // The smallest accepted size is 4 + 24 + 16 = 44 bytes. This check must come first, because
    // the sizes computed below would wrap on a shorter file.
    if (data->size() < header + crypto_secretbox_MACBYTES ||
        std::memcmp(data->data(), kMagic, sizeof kMagic) != 0) {
        why = "it is not a sealed store";
        return Loaded::Damaged;
    }
    const unsigned char* nonce = data->data() + sizeof kMagic;
    const unsigned char* sealed = data->data() + header;
    size_t sealedSize = data->size() - header;
    Bytes plain(sealedSize - crypto_secretbox_MACBYTES);
    // Verifies the authentication tag before decrypting. A changed byte and a wrong key fail
    // alike, hence the wording of the reason.
    if (crypto_secretbox_open_easy(plain.data(), sealed, sealedSize, nonce, key.data()) != 0) {
        why = "it was altered or sealed with another key";
        return Loaded::Damaged;
    }
    bool parsed = Parse(plain, values);
    sodium_memzero(plain.data(), plain.size());
    if (!parsed) {
        // Parse may have stored some entries before it failed; a damaged store must not leave half
        // its values behind.
        values.clear();
        why = "it holds unreadable values";
        return Loaded::Damaged;
    }
    return Loaded::Values;
}

// Loads the store of an open folder. A damaged store is moved aside, so the next write cannot replace
// it; one that cannot be read (or moved) stays as it is and the values live in memory. False then.
bool LoadStore(State& s) {
    std::string path = EncryptedPrefs::StorePath(s.folder), why;
    switch (LoadValues(path, s.key, s.values, why)) {
        case Loaded::Values:
        // No file yet is a normal empty store; the first write that changes something creates it.
        case Loaded::Nothing:
            return true;
        case Loaded::Unreadable:
            Log::Error("EncryptedPrefs: cannot read the store (" + why +
                       "); its values are kept in memory only");
            return false;
        case Loaded::Damaged:
            break;
    }
    std::string aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("EncryptedPrefs: the store " + path + " is damaged (" + why +
                   ") and cannot be moved aside (" + ec.message() + "); its values are kept in memory only");
        return false;
    }
    SyncFolder(s.folder);
    s.foundDamaged = true;
    Log::Warning("EncryptedPrefs: the store was damaged (" + why + "); moved it aside to " + aside +
                 " and reading it as empty");
    return true;
}

// Seals every value under a fresh nonce and replaces the store atomically: temp file, fsync, rename.
void WriteValues(const State& s) {
    std::string path = EncryptedPrefs::StorePath(s.folder);
    std::string temp = path + ".tmp";
    Bytes plain = Serialise(s.values);
    // File layout: magic, nonce, authentication tag, then ciphertext as long as the plain text. A
    // store with no values is 44 + 4 = 48 bytes.
    Bytes file(sizeof kMagic + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    std::memcpy(file.data(), kMagic, sizeof kMagic);
    unsigned char* nonce = file.data() + sizeof kMagic;
    // Two different contents sealed under the same key and nonce would leak information about
    // both, so each write draws a new one. The nonce need not be secret and is stored in the
    // clear.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, plain.data(), plain.size(), nonce,
                          s.key.data());
    sodium_memzero(plain.data(), plain.size());

    // O_TRUNC discards what an interrupted earlier write left in the temporary file.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    // The data must be on disk before the rename, or a power cut could leave the store's name on
    // an incomplete file.
    bool ok = fd >= 0 && WriteAll(fd, file.data(), file.size()) && ::fsync(fd) == 0;
    // Saved before close can overwrite errno; it means something only when `ok` is false.
    std::string error = ErrnoText();
    if (fd >= 0) ::close(fd);
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = ErrnoText();
    }
    // The old store is still in place and the map keeps the change, so the next successful write
    // carries it along.
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("EncryptedPrefs: cannot write the store " + path + ": " + error);
        return;
    }
    SyncFolder(s.folder);
}

// The values are reached through here, so memory-only use is logged once, and only if a value is
// actually used.
State& Use() {
    State& s = S();
    if (s.folder.empty() && !s.memoryNoticeGiven) {
        s.memoryNoticeGiven = true;
        Log::Info("EncryptedPrefs: no encrypted store is open; its values are kept in memory only");
    }
    return s;
}

void Set(const std::string& key, Value value) {
    State& s = Use();
    auto it = s.values.find(key);
    // Setting an equal value costs no disk write. The comparison includes the type, so replacing
    // the int 1 with the string "1" is still written.
    if (it != s.values.end() && it->second == value) return;
    s.values.insert_or_assign(key, std::move(value));
    if (!s.folder.empty()) WriteValues(s);
}

}  // namespace

/* STORE */

bool EncryptedPrefs::Open(const std::string& folder) {
    // Drops the previous folder's key and values first, so they cannot mix with the new folder's.
    Close();
    State& s = S();
    // Must succeed before any random or sealing call. It returns 1 when already initialised, so
    // only a negative result is a failure and reopening works.
    if (sodium_init() < 0) {
        Log::Error("EncryptedPrefs: libsodium cannot start; values are kept in memory only");
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string error;
    if (!LoadOrCreateKey(KeyPath(folder), s.key, error)) {
        Log::Error("EncryptedPrefs: " + error + "; values are kept in memory only");
        // The error just logged already says the values stay in memory, so Use need not repeat it.
        s.memoryNoticeGiven = true;
        return false;
    }
    // Set before LoadStore, which derives the store's path from it.
    s.folder = folder;
    if (LoadStore(s)) return true;
    // With the folder cleared, later writes stay in memory and cannot replace the file that could
    // not be read or moved.
    s.folder.clear();
    s.memoryNoticeGiven = true;
    return false;
}

// Nothing is flushed, because writes go to the file as they are made; values held only in memory
// are lost. sodium_memzero is used since the compiler may not optimise it away.
void EncryptedPrefs::Close() {
    State& s = S();
    sodium_memzero(s.key.data(), s.key.size());
    s.values.clear();
    s.folder.clear();
    s.foundDamaged = false;
}

bool EncryptedPrefs::foundDamaged() { return S().foundDamaged; }

bool EncryptedPrefs::isPersistent() { return !S().folder.empty(); }

std::string EncryptedPrefs::KeyPath(const std::string& folder) { return folder + "/encrypted_prefs.key"; }

std::string EncryptedPrefs::StorePath(const std::string& folder) { return folder + "/encrypted_prefs.dat"; }

/* VALUES */

int EncryptedPrefs::GetInt(const std::string& key, int defaultValue) {
    const Values& values = Use().values;
    auto it = values.find(key);
    // get_if yields null when the key holds a string, so a type mismatch takes the same path as a
    // missing key.
    const int* v = it == values.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

void EncryptedPrefs::SetInt(const std::string& key, int value) { Set(key, value); }

std::string EncryptedPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Values& values = Use().values;
    auto it = values.find(key);
    const std::string* v = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void EncryptedPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool EncryptedPrefs::HasKey(const std::string& key) { return Use().values.count(key) > 0; }

void EncryptedPrefs::DeleteKey(const std::string& key) {
    State& s = Use();
    // Deleting an absent key changes nothing and so skips the rewrite.
    if (s.values.erase(key) > 0 && !s.folder.empty()) WriteValues(s);
}

}  // namespace engine
