#pragma once
// A small encrypted key-value store beside Prefs, for the few values a player should not be able to
// edit by hand (the remove-ads purchase). The whole store is one file sealed with libsodium's
// crypto_secretbox (XSalsa20-Poly1305, a fresh random nonce on every write) and replaced atomically on
// every change. The key is random per install, kept in its own file in the data folder, created with
// mode 0600. A file that was altered or cannot be decrypted reads as empty and is moved aside
// (encrypted_prefs.dat.damaged-<time>), so no later write replaces it; the log says so. A file that
// cannot be read at all is left alone and the values live in memory. Before Open() the store lives
// in memory only.
#include <string>

namespace engine {

class EncryptedPrefs {
  public:
    /* STORE */
    static bool Open(const std::string& folder);  // load (or create) key and store there; false = memory only
    static void Close();                          // forget the key and the values
    static bool isPersistent();                   // true while backed by files
    static bool foundDamaged();                   // Open moved a damaged store aside
    static std::string KeyPath(const std::string& folder);    // the install's key file
    static std::string StorePath(const std::string& folder);  // the sealed values

    /* VALUES (each write reaches the file before it returns) */
    static int GetInt(const std::string& key, int defaultValue = 0);  // another type reads as the default
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
};

}  // namespace engine
