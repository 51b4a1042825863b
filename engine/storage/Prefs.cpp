#include "engine/storage/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <future>
#include <initializer_list>
#include <limits>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/PrefsFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Verdict = PrefsFiles::Verdict;

using Value = std::variant<int, float, std::string>;  // index: 0 int, 1 float, 2 string
using Cache = std::unordered_map<std::string, Value>;

const char* const kTypeNames[] = {"int", "float", "string"};

// A store that cannot be opened is tried this often, waiting 20, 40, 80 and 160 ms in between.
constexpr int kOpenAttempts = 5;
constexpr std::chrono::milliseconds kFirstRetryWait{20};

struct State {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::string path;
    Cache cache;
    std::unordered_set<std::string> dirty;  // keys changed since the last commit
    bool clearAll = false;                  // DeleteAll since the last commit
    bool memoryNoticeGiven = false;
    bool saveFailing = false;  // log a failing commit once, not every frame
    int generation = 0;        // bumped on every Open, so stale pause listeners stay quiet

    double backupInterval = 5.0;
    bool backupDue = false;            // the file holds saves that the copy does not
    Clock::time_point lastBackup;      // when the copy was last refreshed (or the store opened)
    std::future<std::string> copying;  // the copy being synced and renamed on a worker thread

    std::deque<Prefs::Notice> notices;
    bool notSavingTold = false;

    ~State();
};

bool Commit(State& s, bool log);
void CloseDb(State& s);

State& S() {
    static State state;
    return state;
}

// Last resort at process exit: keep writes that no Save reached. Logs nothing, since the log may
// already be gone.
State::~State() {
    if (db && (clearAll || !dirty.empty())) Commit(*this, false);
    CloseDb(*this);
}

void Tell(Prefs::Notice notice) {
    State& s = S();
    if (notice == Prefs::Notice::NotSaving) {
        if (s.notSavingTold) return;
        s.notSavingTold = true;
    }
    s.notices.push_back(notice);
}

bool LoadRows(sqlite3* db, Cache& cache, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
        error = PrefsFiles::ErrorText(db);
        return false;
    }
    int rc;
    int skipped = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(stmt, 0));
        const char* typeText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        std::string type = typeText ? typeText : "";
        int storage = sqlite3_column_type(stmt, 2);
        if (type == "int" && storage == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                ++skipped;
                continue;
            }
            cache[key] = static_cast<int>(v);
        } else if (type == "float" && storage == SQLITE_FLOAT) {
            cache[key] = static_cast<float>(sqlite3_column_double(stmt, 2));
        } else if (type == "string" && storage == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            cache[key] = std::string(text ? text : "", sqlite3_column_bytes(stmt, 2));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) error = PrefsFiles::ErrorText(db);
    sqlite3_finalize(stmt);
    if (skipped > 0)
        Log::Warning("Prefs: skipped " + std::to_string(skipped) + " stored settings of unknown form");
    return rc == SQLITE_DONE;
}

/* OPENING */

// One try at opening a store. `db` is set only when the verdict is Sound; a store that can be read but
// not written comes back Unavailable with what it holds in `cache`.
struct Attempt {
    Verdict verdict = Verdict::Unavailable;
    bool missing = false;  // nothing at the path
    sqlite3* db = nullptr;
    Cache cache;
    std::string error;
};

Attempt Failed(Attempt a, sqlite3* db, Verdict verdict) {
    sqlite3_close(db);
    a.verdict = verdict;
    a.db = nullptr;
    return a;
}

// What is at `path` before SQLite sees it; Sound when SQLite should open it.
Verdict LookAt(const std::string& path, Attempt& a) {
    std::error_code ec;
    fs::file_status status = fs::symlink_status(path, ec);
    if (ec && status.type() != fs::file_type::not_found) {
        a.error = ec.message();
        return Verdict::Unavailable;
    }
    if (!fs::exists(status)) {
        a.missing = true;
        return Verdict::Unavailable;
    }
    if (fs::is_directory(status)) {
        a.error = "a folder is in its place";
        return Verdict::Damaged;
    }
    // SQLite takes an empty file for a new database, but a store once opened is never empty: an
    // empty file beside a copy is a store that lost its contents.
    if (fs::is_regular_file(status) && fs::file_size(path, ec) == 0 &&
        PrefsFiles::Exists(Prefs::BackupPath(path))) {
        a.error = "the file is empty";
        return Verdict::Damaged;
    }
    return Verdict::Sound;
}

// Opens the store at `path` (creating it only when `create`), checks it, switches it to WAL and loads
// every row.
Attempt TryOpen(const std::string& path, bool create) {
    Attempt a;
    if (!create) {
        Verdict found = LookAt(path, a);
        if (found != Verdict::Sound) return Failed(std::move(a), nullptr, found);
    }
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        a.error = PrefsFiles::ErrorText(db);
        return Failed(std::move(a), db, PrefsFiles::FailureOf(db));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    Verdict check = PrefsFiles::QuickCheck(db, a.error);
    if (check != Verdict::Sound) return Failed(std::move(a), db, check);
    bool ok = PrefsFiles::PragmaText(db, "PRAGMA journal_mode=WAL", a.error) == "wal" &&
              PrefsFiles::Exec(db, "PRAGMA synchronous=NORMAL", a.error) &&
              PrefsFiles::Exec(db,
                               "CREATE TABLE IF NOT EXISTS prefs ("
                               "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
                               a.error) &&
              LoadRows(db, a.cache, a.error);
    if (!ok) {
        if (a.error.empty()) a.error = "the store refused the WAL journal";
        a.cache.clear();
        return Failed(std::move(a), db, PrefsFiles::FailureOf(db));
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        a.error = "the file cannot be written";
        return Failed(std::move(a), db, Verdict::Unavailable);
    }
    a.verdict = Verdict::Sound;
    a.db = db;
    return a;
}

// TryOpen, tried again while the store is only unavailable: a moment later there may be a free file
// handle, or the lock may be gone.
Attempt OpenRetrying(const std::string& path, bool create) {
    auto wait = kFirstRetryWait;
    for (int n = 1;; ++n) {
        Attempt a = TryOpen(path, create);
        if (a.verdict == Verdict::Sound && n > 1)
            Log::Info("Prefs: opened the settings store " + path + " on try " + std::to_string(n));
        if (a.verdict != Verdict::Unavailable || a.missing || n == kOpenAttempts) return a;
        if (n == 1)
            Log::Warning("Prefs: the settings store " + path + " cannot be opened (" + a.error +
                         "); trying again");
        std::this_thread::sleep_for(wait);
        wait *= 2;
    }
}

// The settings of the first of `files` that can be read without writing to it.
Cache ReadWhatCanBeRead(std::initializer_list<std::string> files) {
    for (const std::string& file : files) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        for (bool immutable : {false, true}) {
            sqlite3* db = nullptr;
            std::string uri = PrefsFiles::ReadOnlyUri(file, immutable), error;
            Cache cache;
            bool ok = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                          SQLITE_OK &&
                      LoadRows(db, cache, error);
            sqlite3_close(db);
            if (ok) {
                Log::Info("Prefs: read " + std::to_string(cache.size()) + " settings from " + file +
                          " for this session");
                return cache;
            }
        }
    }
    return {};
}

// The store is lost beyond repair: a new, empty one takes its place and the player is told.
Attempt StartAfresh(const std::string& path) {
    Tell(Prefs::Notice::ProgressLost);
    PrefsFiles::RemoveJournals(path);
    Attempt a = OpenRetrying(path, true);
    if (a.verdict == Verdict::Sound)
        Log::Warning("Prefs: the saved settings are lost; started a new store " + path);
    return a;
}

enum class Restore { Done, NoCopy, CopyDamaged, Failed };

// Writes the copy back to `path` (which must be free) through a temporary file.
Restore RestoreBackup(const std::string& path, std::string& error) {
    std::string backup = Prefs::BackupPath(path);
    if (!PrefsFiles::Exists(backup)) return Restore::NoCopy;
    std::error_code ec;
    if (!fs::is_regular_file(backup, ec) || fs::file_size(backup, ec) == 0) {
        error = "not a file with a store in it";
        return Restore::CopyDamaged;
    }
    sqlite3* src = nullptr;
    Restore result = Restore::Failed;
    if (sqlite3_open_v2(PrefsFiles::ReadOnlyUri(backup, false).c_str(), &src,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        error = PrefsFiles::ErrorText(src);
        result = PrefsFiles::FailureOf(src) == Verdict::Damaged ? Restore::CopyDamaged : Restore::Failed;
    } else if (Verdict check = PrefsFiles::QuickCheck(src, error); check != Verdict::Sound) {
        result = check == Verdict::Damaged ? Restore::CopyDamaged : Restore::Failed;
    } else if (PrefsFiles::WriteCopy(src, path, error)) {
        result = Restore::Done;
    }
    sqlite3_close(src);
    // Reading a WAL-mode copy read-only leaves its -wal and -shm behind; nothing ever writes the copy
    // in place (it is replaced whole), so they hold nothing.
    PrefsFiles::RemoveJournals(backup);
    return result;
}

// Puts the copy in the place of a store that is gone (moved aside, or missing).
Attempt RestoreFromCopy(const std::string& path) {
    std::string backup = Prefs::BackupPath(path);
    std::string error;
    switch (RestoreBackup(path, error)) {
        case Restore::Done: {
            Attempt a = OpenRetrying(path, false);
            if (a.verdict == Verdict::Sound) {
                Log::Warning("Prefs: restored " + std::to_string(a.cache.size()) +
                             " settings from the copy " + backup);
                if (a.cache.empty()) Tell(Prefs::Notice::ProgressLost);  // an old copy of a new store
                return a;
            }
            if (a.verdict != Verdict::Damaged) return a;
            Log::Error("Prefs: the restored store cannot be used either (" + a.error + ")");
            PrefsFiles::MoveAside(path);
            PrefsFiles::MoveAside(backup);
            return StartAfresh(path);
        }
        case Restore::NoCopy:
            Log::Error("Prefs: there is no copy of the settings to restore");
            return StartAfresh(path);
        case Restore::CopyDamaged:
            Log::Error("Prefs: the copy " + backup + " is damaged too (" + error + ")");
            PrefsFiles::MoveAside(backup);
            return StartAfresh(path);
        case Restore::Failed:
            break;
    }
    Attempt a;
    a.error = "the copy " + backup + " cannot be restored: " + error;
    return a;
}

Attempt Recover(const std::string& path, Attempt found) {
    if (found.missing) {
        PrefsFiles::RemoveJournals(path);  // a stray journal must not be replayed into a restored copy
        if (!PrefsFiles::Exists(Prefs::BackupPath(path))) {
            Attempt a = OpenRetrying(path, true);
            if (a.verdict == Verdict::Sound) Log::Info("Prefs: started a new settings store " + path);
            return a;
        }
        Log::Warning("Prefs: the settings store " + path + " is missing; restoring its copy");
        return RestoreFromCopy(path);
    }
    Log::Error("Prefs: the settings store " + path + " is damaged (" + found.error + ")");
    if (!PrefsFiles::MoveAside(path)) {
        found.verdict = Verdict::Unavailable;
        found.cache = ReadWhatCanBeRead({Prefs::BackupPath(path)});
        return found;
    }
    return RestoreFromCopy(path);
}

/* SAVING */

bool Prepare(State& s) {
    return sqlite3_prepare_v3(s.db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                              SQLITE_PREPARE_PERSISTENT, &s.upsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(s.db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                              &s.remove, nullptr) == SQLITE_OK;
}

void CloseDb(State& s) {
    sqlite3_finalize(s.upsert);
    sqlite3_finalize(s.remove);
    s.upsert = s.remove = nullptr;
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
    s.path.clear();
}

bool BindAndStep(sqlite3_stmt* stmt, const std::string& key, const Value* value) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
        sqlite3_bind_text(stmt, 2, kTypeNames[value->index()], -1, SQLITE_STATIC);
        if (const int* i = std::get_if<int>(value))
            sqlite3_bind_int(stmt, 3, *i);
        else if (const float* f = std::get_if<float>(value))
            sqlite3_bind_double(stmt, 3, *f);
        else {
            const std::string& text = std::get<std::string>(*value);
            sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    }
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

// Writes every change since the last commit in one transaction. On failure the changes stay pending
// and the next Save tries again.
bool Commit(State& s, bool log) {
    std::string error;
    bool ok = PrefsFiles::Exec(s.db, "BEGIN IMMEDIATE", error);
    if (ok && s.clearAll) ok = PrefsFiles::Exec(s.db, "DELETE FROM prefs", error);
    // In key order, so large commits walk the B-tree forwards instead of jumping around it.
    std::vector<const std::string*> keys;
    keys.reserve(s.dirty.size());
    for (const std::string& key : s.dirty) keys.push_back(&key);
    std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    for (auto it = keys.begin(); ok && it != keys.end(); ++it) {
        const std::string& key = **it;
        auto found = s.cache.find(key);
        ok = found != s.cache.end() ? BindAndStep(s.upsert, key, &found->second)
                                    : BindAndStep(s.remove, key, nullptr);
        if (!ok) error = PrefsFiles::ErrorText(s.db);
    }
    ok = ok && PrefsFiles::Exec(s.db, "COMMIT", error);
    if (!ok) {
        std::string ignored;
        if (!sqlite3_get_autocommit(s.db)) PrefsFiles::Exec(s.db, "ROLLBACK", ignored);
        if (log && !s.saveFailing) {
            Log::Error("Prefs: saving the settings failed (" + error + "); will retry");
            Tell(Prefs::Notice::NotSaving);
        }
        s.saveFailing = true;
        return false;
    }
    if (log && s.saveFailing) Log::Info("Prefs: saving the settings works again");
    s.saveFailing = false;
    s.dirty.clear();
    s.clearAll = false;
    s.backupDue = true;
    return true;
}

// True when no copy is in flight any more (waiting for it when `wait`); logs how the last one ended.
bool CopyFinished(State& s, bool wait) {
    if (!s.copying.valid()) return true;
    if (!wait && s.copying.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    std::string error = s.copying.get();
    if (!error.empty()) {
        Log::Warning("Prefs: could not refresh the copy of the store: " + error);
        s.backupDue = true;
    }
    return true;
}

// The copy's sync and rename, which wait for the disk: on a worker thread, so a frame does not wait.
void FinishCopyAside(State& s, const std::string& backup) {
    try {
        s.copying = std::async(std::launch::async, [backup] { return PrefsFiles::FinishCopy(backup); });
    } catch (const std::exception&) {  // no thread to be had: finish it here
        std::promise<std::string> done;
        done.set_value(PrefsFiles::FinishCopy(backup));
        s.copying = done.get_future();
    }
}

// Copies the store over its backup when saves reached the file since the last copy and, unless
// `now`, the interval has passed; `now` also waits until the copy is in place. A store without
// settings is never copied, so a new or emptied store cannot replace a good copy.
void RefreshBackup(State& s, bool now) {
    if (!CopyFinished(s, now)) return;  // one copy at a time
    if (!s.db || !s.backupDue || s.clearAll || !s.dirty.empty() || s.cache.empty()) return;
    Clock::time_point time = Clock::now();
    if (!now && time - s.lastBackup < std::chrono::duration<double>(s.backupInterval)) return;
    s.lastBackup = time;
    std::string backup = Prefs::BackupPath(s.path), error;
    if (!PrefsFiles::BeginCopy(s.db, backup, error)) {
        Log::Warning("Prefs: could not refresh the copy of the store: " + error);
        return;
    }
    s.backupDue = false;
    FinishCopyAside(s, backup);
    if (now) CopyFinished(s, true);
}

// The cache, telling the log once when settings are not backed by a file.
State& Use() {
    State& s = S();
    if (!s.db && !s.memoryNoticeGiven) {
        s.memoryNoticeGiven = true;
        Log::Info("Prefs: no settings store is open; settings are kept in memory only");
    }
    return s;
}

template <typename T>
T Get(const std::string& key, const T& defaultValue) {
    State& s = Use();
    auto it = s.cache.find(key);
    if (it == s.cache.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

void Set(const std::string& key, Value value) {
    State& s = Use();
    s.cache.insert_or_assign(key, std::move(value));
    if (s.db) s.dirty.insert(key);
}

// The session goes on without a file: on what could be read, in memory, and the player hears of it.
bool RunInMemory(const std::string& path, Attempt& a) {
    State& s = S();
    Log::Error("Prefs: the settings store " + path + " cannot be used (" + a.error +
               "); this session runs without saving, settings are kept in memory only");
    s.cache = a.cache.empty() ? ReadWhatCanBeRead({path, Prefs::BackupPath(path)}) : std::move(a.cache);
    s.memoryNoticeGiven = true;
    Tell(Prefs::Notice::NotSaving);
    return false;
}

}  // namespace

/* STORE */

bool Prefs::Open(const std::string& path) {
    Close();
    State& s = S();
    s.notSavingTold = false;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    PrefsFiles::RemoveTemporaries(path);
    PrefsFiles::RemoveTemporaries(BackupPath(path));

    Attempt a = OpenRetrying(path, false);
    if (a.verdict == Verdict::Damaged || a.missing) a = Recover(path, std::move(a));
    if (a.verdict == Verdict::Sound) {
        s.db = a.db;
        if (!Prepare(s)) {
            a.error = "cannot prepare the settings statements: " + PrefsFiles::ErrorText(s.db);
            a.verdict = Verdict::Unavailable;
            CloseDb(s);
        }
    }
    if (!s.db) return RunInMemory(path, a);
    s.path = path;
    s.cache = std::move(a.cache);
    s.memoryNoticeGiven = false;
    s.backupDue = true;  // the copy may be older than what the last session saved
    s.lastBackup = Clock::now();

    int generation = ++s.generation;
    Application::OnPause([generation](bool paused) {
        if (!paused || S().generation != generation) return;
        Prefs::Save();
        RefreshBackup(S(), true);
    });
    return true;
}

void Prefs::Close() {
    State& s = S();
    Save();
    RefreshBackup(s, true);
    CloseDb(s);
    s.cache.clear();
    s.dirty.clear();
    s.clearAll = false;
    s.saveFailing = false;
    s.backupDue = false;
    s.notices.clear();
    ++s.generation;
}

bool Prefs::Save() {
    State& s = S();
    if (!s.db) return false;
    if ((s.clearAll || !s.dirty.empty()) && !Commit(s, true)) return false;
    RefreshBackup(s, false);
    return true;
}

bool Prefs::isPersistent() { return S().db != nullptr; }

const std::string& Prefs::path() { return S().path; }

std::string Prefs::BackupPath(const std::string& path) { return path + ".bak"; }

void Prefs::SetBackupInterval(double seconds) { S().backupInterval = std::max(0.0, seconds); }

bool Prefs::isBackupCurrent() {
    State& s = S();
    return s.db && CopyFinished(s, false) && !s.backupDue && s.dirty.empty() && !s.clearAll;
}

Prefs::Notice Prefs::TakeNotice() {
    State& s = S();
    if (s.notices.empty()) return Notice::None;
    Notice notice = s.notices.front();
    s.notices.pop_front();
    return notice;
}

/* READ */

int Prefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }

float Prefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

std::vector<std::string> Prefs::Keys() {
    std::vector<std::string> keys;
    for (auto& [key, _] : Use().cache) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string Prefs::TypeOf(const std::string& key) {
    State& s = Use();
    auto it = s.cache.find(key);
    return it == s.cache.end() ? "" : kTypeNames[it->second.index()];
}

bool Prefs::HasKey(const std::string& key) { return Use().cache.count(key) > 0; }

/* WRITE */

void Prefs::SetInt(const std::string& key, int value) { Set(key, value); }

void Prefs::SetFloat(const std::string& key, float value) { Set(key, value); }

void Prefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void Prefs::DeleteKey(const std::string& key) {
    State& s = Use();
    if (s.cache.erase(key) > 0 && s.db) s.dirty.insert(key);
}

void Prefs::DeleteAll() {
    State& s = Use();
    s.cache.clear();
    s.dirty.clear();
    if (s.db) s.clearAll = true;
}

}  // namespace engine
