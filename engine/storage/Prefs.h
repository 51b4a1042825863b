#pragma once
// The engine's stored key-value settings. One row per key with its type, in an SQLite file (WAL
// journal, synchronous=NORMAL). Reads come from an in-memory cache; writes collect in memory and
// reach the file in one transaction per Save(), which the frame loop calls at the end of every
// frame, and which also runs when the app goes to the background and on Close(). A process killed at
// any moment keeps every frame whose Save() returned, and the file stays readable.
//
// Opening checks the file (quick_check). A file that fails, or cannot be opened, is moved aside
// (settings.db.damaged-<time>[-n]) and the copy taken after the last clean open (settings.db.bak,
// through SQLite's backup API) is restored. When both fail, or before any Open(), the settings live
// in memory only.
#include <string>
#include <vector>

namespace engine {

class Prefs {
  public:
    /* STORE */
    static bool Open(const std::string& path);  // load (or create) the store; false = running in memory
    static void Close();                        // save, close the file, forget the cached settings
    static void Save();                         // commit this frame's writes; no-op when nothing changed
    static bool isPersistent();                 // true while a file store is open
    static const std::string& path();           // the open store's file ("" in memory)
    static std::string BackupPath(const std::string& path);  // where the copy of a store is kept

    /* READ (a key written as another type reads as the default) */
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);  // any type
    static std::vector<std::string> Keys();      // every stored key, sorted
    static std::string TypeOf(const std::string& key);  // "int", "float", "string", or "" when absent

    /* WRITE (kept in memory until the next Save) */
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};

}  // namespace engine
