#include "engine/storage/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;  // index: 0 int, 1 float, 2 string
using Cache = std::unordered_map<std::string, Value>;

const char* const kTypeNames[] = {"int", "float", "string"};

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

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : ErrorText(db);
    sqlite3_free(message);
    return false;
}

// Runs a pragma that answers with one text row and returns that row ("" when it failed).
std::string PragmaText(sqlite3* db, const char* sql, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        error = ErrorText(db);
        return result;
    }
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        error = ErrorText(db);
    }
    sqlite3_finalize(stmt);
    return result;
}

bool QuickCheck(sqlite3* db, std::string& error) {
    std::string verdict = PragmaText(db, "PRAGMA quick_check", error);
    if (verdict == "ok") return true;
    if (!verdict.empty()) error = "quick_check: " + verdict;
    return false;
}

bool LoadRows(sqlite3* db, Cache& cache, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
        error = ErrorText(db);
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
    if (rc != SQLITE_DONE) error = ErrorText(db);
    sqlite3_finalize(stmt);
    if (skipped > 0)
        Log::Warning("Prefs: skipped " + std::to_string(skipped) + " stored settings of unknown form");
    return rc == SQLITE_DONE;
}

// Opens the store at `path`, checks it, switches it to WAL and loads every row. Null on any failure.
sqlite3* OpenChecked(const std::string& path, Cache& cache, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = "a folder is in its place";
        return nullptr;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = ErrorText(db);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    bool ok = QuickCheck(db, error);
    if (ok && PragmaText(db, "PRAGMA journal_mode=WAL", error) != "wal") {
        if (error.empty()) error = "the store refused the WAL journal";
        ok = false;
    }
    ok = ok && Exec(db, "PRAGMA synchronous=NORMAL", error) &&
         Exec(db,
              "CREATE TABLE IF NOT EXISTS prefs ("
              "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
              error);
    cache.clear();
    ok = ok && LoadRows(db, cache, error);
    if (!ok) {
        sqlite3_close(db);
        cache.clear();
        return nullptr;
    }
    return db;
}

// A name beside `path` that no earlier moved-aside file uses: settings.db.damaged-20260101-120000[-n].
std::string AsideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2;
         fs::exists(fs::symlink_status(name, ec)) || fs::exists(fs::symlink_status(name + "-wal", ec)); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Moves a damaged store and its journal files out of the way. True when nothing is left at `path`.
bool MoveAside(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        // A stray journal must not be replayed into a restored copy.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
        return true;
    }
    std::string aside = AsideName(path);
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("Prefs: cannot move the damaged store " + path + " aside: " + ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (fs::exists(fs::symlink_status(path + suffix, ignored)))
            fs::rename(path + suffix, aside + suffix, ignored);
    }
    Log::Warning("Prefs: moved the damaged store aside to " + aside);
    return true;
}

// Copies the database `from` into a new file `to` through the backup API.
bool CopyDatabase(sqlite3* from, const std::string& to, std::string& error) {
    sqlite3* dest = nullptr;
    if (sqlite3_open_v2(to.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = ErrorText(dest);
        sqlite3_close(dest);
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", from, "main");
    bool ok = backup != nullptr;
    if (backup) {
        ok = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        sqlite3_backup_finish(backup);
    }
    if (!ok || sqlite3_errcode(dest) != SQLITE_OK) {
        error = ErrorText(dest);
        ok = false;
    }
    if (sqlite3_close(dest) != SQLITE_OK) ok = false;
    return ok;
}

// Keeps a copy of the open store beside it; written to a temporary name first, so a crash during the
// copy never leaves a half-written copy under the real name.
void WriteBackup(sqlite3* db, const std::string& path) {
    std::string backup = Prefs::BackupPath(path);
    std::string temp = backup + ".tmp";
    std::error_code ec;
    fs::remove(temp, ec);
    fs::remove(temp + "-journal", ec);
    std::string error;
    if (!CopyDatabase(db, temp, error)) {
        Log::Warning("Prefs: could not keep a copy of the store: " + error);
        fs::remove(temp, ec);
        return;
    }
    fs::rename(temp, backup, ec);
    if (ec) Log::Warning("Prefs: could not keep a copy of the store: " + ec.message());
}

// Writes the kept copy back to `path` (which must be free). False when there is no sound copy.
bool RestoreBackup(const std::string& path) {
    std::string backup = Prefs::BackupPath(path);
    std::error_code ec;
    if (!fs::is_regular_file(backup, ec)) return false;
    sqlite3* src = nullptr;
    std::string error;
    bool ok = sqlite3_open_v2(backup.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              QuickCheck(src, error) && CopyDatabase(src, path, error);
    if (error.empty() && !ok) error = ErrorText(src);
    sqlite3_close(src);
    if (!ok) {
        Log::Error("Prefs: the copy " + backup + " cannot be used either (" + error + ")");
        fs::remove(path, ec);
        return false;
    }
    Log::Warning("Prefs: restored the settings from the copy " + backup);
    return true;
}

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
    bool ok = Exec(s.db, "BEGIN IMMEDIATE", error);
    if (ok && s.clearAll) ok = Exec(s.db, "DELETE FROM prefs", error);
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
        if (!ok) error = ErrorText(s.db);
    }
    ok = ok && Exec(s.db, "COMMIT", error);
    if (!ok) {
        std::string ignored;
        if (!sqlite3_get_autocommit(s.db)) Exec(s.db, "ROLLBACK", ignored);
        if (log && !s.saveFailing)
            Log::Error("Prefs: saving the settings failed (" + error + "); will retry");
        s.saveFailing = true;
        return false;
    }
    if (log && s.saveFailing) Log::Info("Prefs: saving the settings works again");
    s.saveFailing = false;
    s.dirty.clear();
    s.clearAll = false;
    return true;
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

}  // namespace

/* STORE */

bool Prefs::Open(const std::string& path) {
    Close();
    State& s = S();
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    Cache cache;
    std::string error;
    sqlite3* db = nullptr;
    // SQLite takes an empty file for a new database, but a store once opened is never empty: an empty
    // file beside a copy is a store that lost its contents.
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && fs::exists(BackupPath(path), ec))
        error = "the file is empty";
    else
        db = OpenChecked(path, cache, error);
    if (!db) {
        Log::Error("Prefs: the settings store " + path + " cannot be used (" + error + ")");
        if (MoveAside(path) && RestoreBackup(path)) {
            db = OpenChecked(path, cache, error);
            if (!db) {
                Log::Error("Prefs: the restored store cannot be used either (" + error + ")");
                MoveAside(path);
            }
        }
    }
    if (db) {
        s.db = db;
        if (!Prepare(s)) {
            Log::Error("Prefs: cannot prepare the settings statements (" + ErrorText(db) + ")");
            CloseDb(s);
        }
    }
    if (!s.db) {
        Log::Error("Prefs: no usable settings store or copy; settings are kept in memory only");
        s.memoryNoticeGiven = true;
        return false;
    }
    s.path = path;
    s.cache = std::move(cache);
    s.memoryNoticeGiven = false;
    WriteBackup(s.db, path);

    int generation = ++s.generation;
    Application::OnPause([generation](bool paused) {
        if (paused && S().generation == generation) Prefs::Save();
    });
    return true;
}

void Prefs::Close() {
    State& s = S();
    Save();
    CloseDb(s);
    s.cache.clear();
    s.dirty.clear();
    s.clearAll = false;
    s.saveFailing = false;
    ++s.generation;
}

void Prefs::Save() {
    State& s = S();
    if (!s.db || (!s.clearAll && s.dirty.empty())) return;
    Commit(s, true);
}

bool Prefs::isPersistent() { return S().db != nullptr; }

const std::string& Prefs::path() { return S().path; }

std::string Prefs::BackupPath(const std::string& path) { return path + ".bak"; }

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
