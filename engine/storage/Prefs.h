#pragma once
// The engine's stored key-value settings. One row per key with its type, in an SQLite file (WAL
// journal, synchronous=NORMAL). Reads come from an in-memory cache; writes collect in memory and
// reach the file in one transaction per Save(), which the frame loop calls at the end of every
// frame, and which also runs when the app goes to the background and on Close(). A process killed at
// any moment keeps every frame whose Save() returned, and the file stays readable.
//
// Opening checks the file (quick_check). Only a file that SQLite finds damaged (not a database,
// malformed, failing the check) is moved aside (settings.db.damaged-<time>[-n]); it, or a missing
// store, is replaced by its copy (settings.db.bak). A store that cannot be opened for the moment (too
// many open files, locked, unreadable, not writable) is tried again a few times and then left as it
// is: the session runs on what could be read, in memory, without saving.
//
// The copy is refreshed through SQLite's backup API after saves, at most every backupInterval
// seconds, and at once when the app goes to the background and on Close(); it is written to a
// temporary file, which a worker thread syncs and renames (the frame does not wait for the disk),
// and a store without settings never replaces it. Restores go through
// a temporary file too. Every recovery is logged; what the player must hear of (progress that could
// not be kept, progress that is not being saved) waits in TakeNotice(), each kind once per Open(), until
// Close().
#include <string>
#include <vector>

namespace engine {

class Prefs {
  public:
    /* STORE */
    static bool Open(const std::string& path);  // load (or create) the store; false = running in memory
    static void Close();                        // save, close the file, forget the cached settings
    static bool Save();                         // commit this frame's writes; true when they are on file
    static bool isPersistent();                 // true while a file store is open
    static const std::string& path();           // the open store's file ("" in memory)
    static std::string BackupPath(const std::string& path);  // where the copy of a store is kept
    static void SetBackupInterval(double seconds);           // least time between two copies (5 s)
    static bool isBackupCurrent();  // the copy holds every save: none due, none being written

    /* WHAT THE PLAYER MUST BE TOLD */
    enum class Notice { None, ProgressLost, NotSaving };
    static Notice TakeNotice();  // the oldest message owed to the player, then the next; None when none

    /* READ (a key written as another type reads as the default) */
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);         // any type
    static std::vector<std::string> Keys();             // every stored key, sorted
    static std::string TypeOf(const std::string& key);  // "int", "float", "string", or "" when absent

    /* WRITE (kept in memory until the next Save) */
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};

}  // namespace engine
