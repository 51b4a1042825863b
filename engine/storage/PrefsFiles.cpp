/*
 * Reports SQLite failures as text or as a verdict, and replaces store files so that the target
 * keeps its old content until a complete copy takes its name. BeginCopy fills a temporary file
 * beside the target from an open database; FinishCopy then flushes that file, renames it over the
 * target and flushes the folder. FinishCopy must follow a successful BeginCopy for the same
 * target, and WriteCopy runs both in turn. Moving a store aside renames its journals along with
 * it.
 */
#include "engine/storage/PrefsFiles.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const char* const kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

// A name beside `path` that no earlier moved-aside file uses: settings.db.damaged-20260101-120000[-n].
std::string AsideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    // Two moves within one second share a stamp, so the second gets -2 and the third -3. A name
    // whose -wal is taken is skipped too, or that log could end up beside a database it does not
    // belong to.
    for (int n = 2; PrefsFiles::Exists(name) || PrefsFiles::Exists(name + "-wal"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Flushes a file (or, with O_DIRECTORY, a folder's entries) to the disk.
bool Sync(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string FolderOf(const std::string& path) {
    // A bare name such as settings.db has no parent, and an empty path cannot be opened for
    // syncing, so the current folder stands in.
    std::string parent = fs::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

// Copies the database `from` into a new file `to` through the backup API. The file is only ever
// read once it has been renamed into place, so it needs no journal of its own.
bool CopyDatabase(sqlite3* from, const std::string& to, std::string& error) {
    sqlite3* dest = nullptr;
    if (sqlite3_open_v2(to.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = PrefsFiles::ErrorText(dest);
        sqlite3_close(dest);
        return false;
    }
    bool ok = PrefsFiles::Exec(dest, "PRAGMA journal_mode=OFF", error) &&
              PrefsFiles::Exec(dest, "PRAGMA synchronous=OFF", error);
    sqlite3_backup* backup = ok ? sqlite3_backup_init(dest, "main", from, "main") : nullptr;
    if (backup) {
        // -1 copies all pages in one step, and only SQLITE_DONE means the copy is complete.
        // Finishing releases the backup and leaves its error on dest, so the error is read after
        // it and before dest is closed.
        ok = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        sqlite3_backup_finish(backup);
        if (!ok || sqlite3_errcode(dest) != SQLITE_OK) {
            error = PrefsFiles::ErrorText(dest);
            ok = false;
        }
    } else if (ok) {
        error = PrefsFiles::ErrorText(dest);
        ok = false;
    }
    if (sqlite3_close(dest) != SQLITE_OK) ok = false;
    return ok;
}

}  // namespace

/* STATEMENTS */

bool PrefsFiles::Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : ErrorText(db);
    sqlite3_free(message);
    return false;
}

std::string PrefsFiles::PragmaText(sqlite3* db, const char* sql, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        error = ErrorText(db);
        return result;
    }
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        error = ErrorText(db);
    }
    // The step's failure is still the last error on db after finalizing, so QuickCheck can
    // classify it with FailureOf.
    sqlite3_finalize(stmt);
    return result;
}

// The first row decides: ok is sound, other text describes a fault in the file. Without text the
// check itself could not run, and the last error on db tells damage from a passing obstacle such
// as a lock.
PrefsFiles::Verdict PrefsFiles::QuickCheck(sqlite3* db, std::string& error) {
    std::string verdict = PragmaText(db, "PRAGMA quick_check", error);
    if (verdict == "ok") return Verdict::Sound;
    if (verdict.empty()) return FailureOf(db);
    error = "quick_check: " + verdict;
    return Verdict::Damaged;
}

// Masking with 0xff leaves the primary code: 267 (SQLITE_CORRUPT_VTAB) becomes 11
// (SQLITE_CORRUPT). A null db, which SQLite hands back when it cannot allocate a connection,
// counts as unavailable, so lack of memory does not condemn a store.
PrefsFiles::Verdict PrefsFiles::FailureOf(sqlite3* db) {
    int code = db ? sqlite3_extended_errcode(db) & 0xff : SQLITE_NOMEM;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Verdict::Damaged : Verdict::Unavailable;
}

std::string PrefsFiles::ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

/* FILES */

bool PrefsFiles::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool PrefsFiles::MoveAside(const std::string& path) {
    std::string aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("Prefs: cannot move the damaged file " + path + " aside: " + ec.message());
        return false;
    }
    // The database goes first, so if its rename fails the journals stay beside it. SQLite finds
    // journals by name, hence the same suffixes on the new name; a failure here is ignored and the
    // move still counts.
    for (const char* suffix : kJournalSuffixes) {
        std::error_code ignored;
        if (Exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ignored);
    }
    Sync(FolderOf(path), O_DIRECTORY);
    Log::Warning("Prefs: moved the damaged file " + path + " aside to " + aside);
    return true;
}

void PrefsFiles::RemoveJournals(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : kJournalSuffixes) fs::remove(path + suffix, ec);
}

void PrefsFiles::RemoveTemporaries(const std::string& path) {
    std::string temp = TemporaryPath(path);
    std::error_code ec;
    if (fs::remove(temp, ec)) Log::Info("Prefs: removed the unfinished copy " + temp);
    RemoveJournals(temp);
}

std::string PrefsFiles::TemporaryPath(const std::string& path) { return path + ".tmp"; }

bool PrefsFiles::BeginCopy(sqlite3* from, const std::string& to, std::string& error) {
    std::string temp = TemporaryPath(to);
    RemoveTemporaries(to);
    if (CopyDatabase(from, temp, error)) return true;
    std::error_code ec;
    fs::remove(temp, ec);
    return false;
}

std::string PrefsFiles::FinishCopy(const std::string& to) noexcept {
    try {
        std::string temp = TemporaryPath(to);
        std::string error;
        std::error_code ec;
        // The data must reach the disk before the name does: renamed first, a power cut could
        // leave the target naming an incomplete file.
        if (!Sync(temp, 0))
            error = "cannot flush " + temp + " to the disk";
        else if (fs::rename(temp, to, ec); ec)
            error = ec.message();
        if (!error.empty()) {
            fs::remove(temp, ec);
            return error;
        }
        // Makes the rename itself durable. The result is not checked, since the copy is in place
        // by then.
        Sync(FolderOf(to), O_DIRECTORY);
        return "";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

bool PrefsFiles::WriteCopy(sqlite3* from, const std::string& to, std::string& error) {
    if (!BeginCopy(from, to, error)) return false;
    error = FinishCopy(to);
    return error.empty();
}

// Escaping keeps ?, # and % in a file name from being read as URI syntax: "/a b?.db" with
// immutable false gives file:/a%20b%3F.db?mode=ro. With immutable=1 SQLite takes no locks and
// looks for no changes, so it suits only a file that nobody writes meanwhile.
std::string PrefsFiles::ReadOnlyUri(const std::string& path, bool immutable) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '.' || c == '-' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + (immutable ? "?immutable=1" : "?mode=ro");
}

}  // namespace engine
