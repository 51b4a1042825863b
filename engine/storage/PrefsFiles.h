#pragma once
// The files behind Prefs: SQLite statements that answer with text, the verdict on a store (sound,
// damaged, or only unavailable for now), moving a damaged store aside, and copying a store through a
// temporary file that is synced and renamed into place, so no reader ever finds half a copy.
// FinishCopy touches only files and may run on a worker thread.
#include <string>

struct sqlite3;

namespace engine {

class PrefsFiles {
  public:
    enum class Verdict { Sound, Damaged, Unavailable };

    /* STATEMENTS (error text filled on failure) */
    static bool Exec(sqlite3* db, const char* sql, std::string& error);
    static std::string PragmaText(sqlite3* db, const char* sql, std::string& error);  // "" on failure
    static Verdict QuickCheck(sqlite3* db, std::string& error);
    static Verdict FailureOf(sqlite3* db);  // Damaged when the last error says "not a sound database"
    static std::string ErrorText(sqlite3* db);

    /* FILES */
    static bool Exists(const std::string& path);             // anything at path, a broken link too
    static bool MoveAside(const std::string& path);          // to path.damaged-<time>[-n], with its journals
    static void RemoveJournals(const std::string& path);     // stray -wal, -shm and -journal files
    static void RemoveTemporaries(const std::string& path);  // what a killed copy to path left behind
    static std::string TemporaryPath(const std::string& path);  // where a copy to path is written first
    static bool BeginCopy(sqlite3* from, const std::string& to, std::string& error);  // into the temp file
    static std::string FinishCopy(const std::string& to) noexcept;  // sync, rename; "" or what failed
    static bool WriteCopy(sqlite3* from, const std::string& to, std::string& error);  // both
    static std::string ReadOnlyUri(const std::string& path, bool immutable);  // percent-encoded file: URI
};

}  // namespace engine
