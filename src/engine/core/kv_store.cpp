/*
 * Keeps one SQLite connection in g_db and sends reads and writes through Query, which prepares,
 * binds, steps and finalizes a statement per call. Open classifies the save file with TryOpen,
 * then adopts it, copies it into memory, or moves it aside and tries again; g_persistent becomes
 * true only where the file itself is adopted. A successful write goes to Written, which tells the
 * commit listener at once or queues the key until the outermost Transaction ends. The shared state
 * is plain variables without a lock, so calls must not overlap between threads.
 */
#include "engine/core/kv_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <system_error>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine::KeyValueStore {
namespace {
sqlite3* g_db = nullptr;
bool g_persistent = false;
std::string g_notice;
int g_busyMs = 5000;
int g_transactionDepth = 0;
std::vector<std::string> g_pendingKeys;
std::function<void(const std::vector<std::string>&)> g_commitListener;

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

int Prepare(sqlite3* db) {
  return Exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, s TEXT, i INTEGER, is_int INTEGER NOT NULL)");
}

// Extended result codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff gives 5, which is SQLITE_BUSY.
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
bool IsReadOnly(int rc) { return (rc & 0xff) == SQLITE_READONLY; }

enum class State { Ok, Busy, ReadOnly, NotASave, CannotOpen };
struct Attempt {
  sqlite3* db = nullptr;  // open when Ok or ReadOnly
  State state = State::Ok;
  std::string reason;
};

// The reason is taken by value, so text from sqlite3_errmsg(db) is already copied when the close
// frees it.
Attempt Fail(sqlite3* db, State state, std::string reason) {
  sqlite3_close(db);
  return {nullptr, state, std::move(reason)};
}

// The game's table, or none at all (a fresh file); anything else is another program's database.
bool HasOurSchema(sqlite3* db, int* rc) {
  // A false result with *rc at SQLITE_OK means the tables are foreign; with another code the check
  // itself failed, and the caller must look at that code first.
  bool hasKv = false, hasOther = false;
  sqlite3_stmt* st = nullptr;
  *rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st, nullptr);
  if (*rc != SQLITE_OK) return false;
  while ((*rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string name(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    (name == "kv" ? hasKv : hasOther) = true;
  }
  sqlite3_finalize(st);
  if (*rc != SQLITE_DONE) return false;
  *rc = SQLITE_OK;
  if (!hasKv) return !hasOther;
  std::vector<std::string> columns;
  *rc = sqlite3_prepare_v2(db, "PRAGMA table_info(kv)", -1, &st, nullptr);
  if (*rc != SQLITE_OK) return false;
  while ((*rc = sqlite3_step(st)) == SQLITE_ROW) columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
  sqlite3_finalize(st);
  if (*rc != SQLITE_DONE) return false;
  *rc = SQLITE_OK;
  // table_info lists columns in declaration order, so an added, renamed or reordered column makes
  // the file count as foreign. A change to the table in Prepare needs the same change here.
  return columns == std::vector<std::string>{"key", "s", "i", "is_int"};
}

// Opens and checks a store file.
Attempt TryOpen(const fs::path& file) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(db, State::CannotOpen, sqlite3_errstr(rc));
  // Set before the first statement that reads the file, so that the integrity check already waits
  // for a lock.
  sqlite3_busy_timeout(db, g_busyMs);
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
  std::string verdict;
  // A sound database gives the single row "ok", and otherwise the first row describes a problem,
  // so one step is enough. SQLITE_ROW is then turned into SQLITE_OK, or the tests below would take
  // it for an error.
  if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* r = sqlite3_column_text(st, 0);
    verdict = r ? reinterpret_cast<const char*>(r) : "";
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  if (IsBusy(rc)) return Fail(db, State::Busy, "locked by another program");
  if (rc != SQLITE_OK) return Fail(db, State::NotASave, sqlite3_errstr(rc));
  if (verdict != "ok") return Fail(db, State::NotASave, "it fails its integrity check");
  if (!HasOurSchema(db, &rc)) {
    if (IsBusy(rc)) return Fail(db, State::Busy, "locked by another program");
    return Fail(db, State::NotASave, rc == SQLITE_OK ? "it holds another program's tables" : sqlite3_errstr(rc));
  }
  // SQLite can open a write-protected file read-only even though read-write was asked for. The
  // content has passed its checks by now, so Open can copy it.
  if (sqlite3_db_readonly(db, "main") == 1) return {db, State::ReadOnly, "read-only"};
  // The journal mode cannot switch to WAL inside a transaction, so BEGIN comes last. BEGIN
  // IMMEDIATE takes the write lock right away, which brings out a lock or a read-only file before
  // the table is touched.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "BEGIN IMMEDIATE"}) {
    rc = Exec(db, sql);
    if (IsBusy(rc)) return Fail(db, State::Busy, "locked by another program");
    if (IsReadOnly(rc)) return {db, State::ReadOnly, "read-only"};
    if (rc != SQLITE_OK) return Fail(db, State::NotASave, sqlite3_errmsg(db));
  }
  // The write test above: creating the table (or finding it) inside a transaction that then commits.
  rc = Prepare(db);
  if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
  if (rc != SQLITE_OK) {
    // rc keeps the first error; the rollback replaces the connection's own message, which is why
    // the reason below comes from sqlite3_errstr(rc).
    Exec(db, "ROLLBACK");
    if (IsBusy(rc)) return Fail(db, State::Busy, "locked by another program");
    if (IsReadOnly(rc)) return {db, State::ReadOnly, "read-only"};
    return Fail(db, State::NotASave, sqlite3_errstr(rc));
  }
  return {db, State::Ok, ""};
}

// A fresh in-memory store with a copy of what the file holds.
sqlite3* CopyToMemory(sqlite3* file) {
  sqlite3* mem = nullptr;
  sqlite3_open(":memory:", &mem);
  if (sqlite3_backup* b = sqlite3_backup_init(mem, "main", file, "main")) {
    // The -1 asks for all remaining pages in one step.
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
  }
  // A source file without the table still has to give a usable store.
  Prepare(mem);
  return mem;
}

std::string Seconds(int milliseconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", milliseconds / 1000.0);
  return text;
}

// Replaces the previous notice, so a caller that wants to add to it must append to g_notice
// afterwards.
void Report(const std::string& message) {
  g_notice = message;
  Log::Warning(message);
}

void Committed(std::vector<std::string> keys) {
  if (g_commitListener && !keys.empty()) g_commitListener(keys);
}

template <class Bind, class Row>
bool Query(const char* sql, Bind bind, Row row) {
  // Without an open store the call fails quietly: getters keep their fallback and setters report
  // no key. True comes back only when the statement ran to its end.
  if (!g_db) return false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(g_db, sql, -1, &st, nullptr) != SQLITE_OK) {
    Log::Error(std::string("store: ") + sqlite3_errmsg(g_db));
    return false;
  }
  bind(st);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
  if (rc != SQLITE_DONE) Log::Error(std::string("store: ") + sqlite3_errmsg(g_db));
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}
void BindKey(sqlite3_stmt* st, std::string_view key) {
  // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, and the explicit length
  // means the view needs no terminating zero.
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}
// A key set twice in one transaction is queued twice, so the listener can see duplicates.
void Written(std::string_view key) {
  if (g_transactionDepth > 0) g_pendingKeys.emplace_back(key);
  else Committed({std::string(key)});
}
}  // namespace

std::optional<fs::path> Open(const fs::path& dir) {
  Close();
  g_notice.clear();
  const std::string keepGoing = "; this session's progress will not be kept";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    Report("the data folder " + dir.string() + " is not a folder" + keepGoing);
    OpenInMemory();
    return std::nullopt;
  }
  fs::path file = dir / "wreckfall.db";
  // Must be asked before TryOpen, which creates a missing file. It later tells "cannot create"
  // from "cannot read".
  const bool existed = fs::exists(file, ec);
  if (existed && fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0)
    Log::Info("the save file " + file.string() + " is empty; a new save was started in it");
  Attempt a = TryOpen(file);
  switch (a.state) {
    case State::Ok:
      g_db = a.db;
      g_persistent = true;
      return std::nullopt;
    case State::Busy:
      Report("the save file " + file.string() + " is in use by another program and stayed locked for " +
             Seconds(g_busyMs) + " s; it was left as it is" + keepGoing);
      OpenInMemory();
      return std::nullopt;
    case State::ReadOnly:
      // g_persistent stays false from the Close above, so later sets reach the copy alone.
      g_db = CopyToMemory(a.db);
      sqlite3_close(a.db);
      Report("the save file " + file.string() + " is read-only: progress so far is shown" + keepGoing);
      return std::nullopt;
    case State::CannotOpen:
      // With no file beforehand there is nothing to move aside; an existing file that cannot be
      // opened is handled like a damaged one.
      if (!existed) {
        Report("cannot create a save file in " + dir.string() + " (" + a.reason + ")" + keepGoing);
        OpenInMemory();
        return std::nullopt;
      }
      [[fallthrough]];
    case State::NotASave:
      break;
  }
  // Keep the damaged file (and its journal) for the player; start a fresh store beside it.
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path aside = dir / ("wreckfall.db.damaged-" + std::to_string(stamp));
  // Two files moved aside within the same second get different names: the stamp alone, then with
  // -1, -2 and so on.
  for (int n = 1; fs::exists(aside, ec); ++n)
    aside = dir / ("wreckfall.db.damaged-" + std::to_string(stamp) + "-" + std::to_string(n));
  fs::rename(file, aside, ec);
  if (ec) {
    Report("the save file " + file.string() + " could not be read (" + a.reason + ") and could not be moved aside (" +
           ec.message() + "); it was left as it is" + keepGoing);
    OpenInMemory();
    return std::nullopt;
  }
  // SQLite finds these files by the database's name. They follow it to the new name so that the
  // moved file keeps its journal and the fresh store does not meet a stale one.
  for (const char* side : {"-wal", "-shm"}) {
    fs::path p = file.string() + side;
    if (fs::exists(p, ec)) fs::rename(p, aside.string() + side, ec);
  }
  Report("the save file " + file.string() + " could not be read (" + a.reason + "); it was moved to " +
         aside.string() + " and a new save was started");
  Attempt fresh = TryOpen(file);
  if (fresh.state == State::Ok) {
    g_db = fresh.db;
    g_persistent = true;
  } else {
    // TryOpen leaves a handle open for ReadOnly as well as for Ok, so it has to be closed here.
    if (fresh.db) sqlite3_close(fresh.db);
    Log::Error("cannot create a save file in " + dir.string() + " (" + fresh.reason + ")" + keepGoing);
    // Appended, so the player still reads where the old file went.
    g_notice += "; a new one could not be created" + keepGoing;
    OpenInMemory();
  }
  return aside;
}

void OpenInMemory() {
  std::string notice = g_notice;
  Close();
  g_notice = notice;
  sqlite3_open(":memory:", &g_db);
  Prepare(g_db);
}

// Keys still queued are dropped without a listener call, and SQLite rolls back an open
// transaction. With the depth at 0, a Transaction that outlives the store finds nothing to commit.
void Close() {
  if (g_db) sqlite3_close(g_db);
  g_db = nullptr;
  g_persistent = false;
  g_transactionDepth = 0;
  g_pendingKeys.clear();
}
bool isOpen() { return g_db != nullptr; }
bool isPersistent() { return g_persistent; }
const std::string& notice() { return g_notice; }
// Works with or without an open store: the value is kept for later opens and applied to the
// current connection.
void SetBusyTimeout(int milliseconds) {
  g_busyMs = milliseconds;
  if (g_db) sqlite3_busy_timeout(g_db, milliseconds);
}

bool HasKey(std::string_view key) {
  bool found = false;
  Query("SELECT 1 FROM kv WHERE key=?1", [&](sqlite3_stmt* st) { BindKey(st, key); },
        [&](sqlite3_stmt*) { found = true; });
  return found;
}
// The type is part of the lookup: a key last written by SetInt matches no row here and gives the
// fallback. GetInt mirrors this for strings.
std::string GetString(std::string_view key, std::string_view fallback) {
  std::string out(fallback);
  Query("SELECT s FROM kv WHERE key=?1 AND is_int=0", [&](sqlite3_stmt* st) { BindKey(st, key); },
        [&](sqlite3_stmt* st) {
          const unsigned char* t = sqlite3_column_text(st, 0);
          out = t ? reinterpret_cast<const char*>(t) : "";
        });
  return out;
}
int64_t GetInt(std::string_view key, int64_t fallback) {
  int64_t out = fallback;
  Query("SELECT i FROM kv WHERE key=?1 AND is_int=1", [&](sqlite3_stmt* st) { BindKey(st, key); },
        [&](sqlite3_stmt* st) { out = sqlite3_column_int64(st, 0); });
  return out;
}
// The upsert also clears the integer column and the flag, so a key holds one type at a time and
// the last setter decides which.
void SetString(std::string_view key, std::string_view value) {
  if (Query("INSERT INTO kv(key, s, i, is_int) VALUES(?1, ?2, NULL, 0) "
            "ON CONFLICT(key) DO UPDATE SET s=excluded.s, i=NULL, is_int=0",
            [&](sqlite3_stmt* st) {
              BindKey(st, key);
              sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            },
            [](sqlite3_stmt*) {}))
    Written(key);
}
void SetInt(std::string_view key, int64_t value) {
  if (Query("INSERT INTO kv(key, s, i, is_int) VALUES(?1, NULL, ?2, 1) "
            "ON CONFLICT(key) DO UPDATE SET s=NULL, i=excluded.i, is_int=1",
            [&](sqlite3_stmt* st) {
              BindKey(st, key);
              sqlite3_bind_int64(st, 2, value);
            },
            [](sqlite3_stmt*) {}))
    Written(key);
}
// Deleting an absent key also runs to its end, so the listener hears of it too.
void DeleteKey(std::string_view key) {
  if (Query("DELETE FROM kv WHERE key=?1", [&](sqlite3_stmt* st) { BindKey(st, key); }, [](sqlite3_stmt*) {}))
    Written(key);
}
void DeleteAll() {
  if (Query("DELETE FROM kv", [](sqlite3_stmt*) {}, [](sqlite3_stmt*) {})) Written("*");
}

// The depth rises even when BEGIN fails, so that each destructor has a matching count. With two
// nested objects it goes 0 to 1 (BEGIN), 1 to 2 (nothing), then 2 to 1 (nothing) and 1 to 0
// (COMMIT).
Transaction::Transaction() {
  if (!g_db) return;
  if (g_transactionDepth++ == 0 && Exec(g_db, "BEGIN IMMEDIATE") != SQLITE_OK)
    Log::Error(std::string("store: cannot start a transaction: ") + sqlite3_errmsg(g_db));
}
Transaction::~Transaction() {
  if (!g_db || g_transactionDepth == 0 || --g_transactionDepth > 0) return;
  // The queue is emptied before the listener runs, so a set made by the listener starts from a
  // clean state and is reported on its own.
  std::vector<std::string> keys = std::move(g_pendingKeys);
  g_pendingKeys.clear();
  if (sqlite3_get_autocommit(g_db)) {  // the begin failed: each set was committed on its own
    for (auto& k : keys) Committed({k});
    return;
  }
  // On failure the whole group is undone and its keys are dropped, because the listener may hear
  // only of durable changes.
  if (Exec(g_db, "COMMIT") != SQLITE_OK) {
    Log::Error(std::string("store: the changes could not be saved: ") + sqlite3_errmsg(g_db));
    Exec(g_db, "ROLLBACK");
    return;
  }
  Committed(std::move(keys));
}

void SetCommitListener(std::function<void(const std::vector<std::string>&)> listener) {
  g_commitListener = std::move(listener);
}

}  // namespace engine::KeyValueStore
