// The encrypted store's file (encrypted_prefs.dat) beside a fixed key. An input with an even first
// byte is the file as found on disk; with an odd one, the rest are the values sealed properly under
// the key, so the reader of the decrypted values is reached too.
#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/storage/EncryptedPrefs.h"
#include "fuzz/ScratchFiles.h"

namespace {

const std::vector<uint8_t>& Key() {
    static const std::vector<uint8_t> key(crypto_secretbox_KEYBYTES, 0x5A);
    return key;
}

// The store's layout: "VEP1", a nonce, then the secretbox of the values.
std::vector<uint8_t> Sealed(const uint8_t* plain, size_t size) {
    std::vector<uint8_t> file = {'V', 'E', 'P', '1'};
    file.resize(4 + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + size);
    uint8_t* nonce = file.data() + 4;
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, plain, size, nonce, Key().data());
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || sodium_init() < 0) return 0;
    const std::filesystem::path folder = fuzz::ScratchFolder() / "store";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);  // also whatever an earlier input had moved aside
    std::filesystem::create_directories(folder);
    fuzz::WriteScratch("store/encrypted_prefs.key", Key().data(), Key().size());
    const std::vector<uint8_t> file =
        data[0] % 2 ? Sealed(data + 1, size - 1) : std::vector<uint8_t>(data + 1, data + size);
    fuzz::WriteScratch("store/encrypted_prefs.dat", file.data(), file.size());

    engine::EncryptedPrefs::Open(folder.string());
    engine::EncryptedPrefs::GetInt("removeads");
    engine::EncryptedPrefs::GetString("removeads");
    engine::EncryptedPrefs::SetInt("removeads", 1);
    if (engine::EncryptedPrefs::GetInt("removeads") != 1) __builtin_trap();  // a write reads back
    engine::EncryptedPrefs::Close();
    return 0;
}
