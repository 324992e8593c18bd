#include "engine/core/kv_store.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine::KeyValueStore {
namespace {
sqlite3* g_db = nullptr;

bool Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  if (err) sqlite3_free(err);
  return rc == SQLITE_OK;
}

bool Prepare(sqlite3* db) {
  return Exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, s TEXT, i INTEGER, is_int INTEGER NOT NULL)");
}

// Opens and checks a store file; nullptr when it is unusable.
sqlite3* TryOpen(const fs::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  bool ok = false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* r = sqlite3_column_text(st, 0);
    ok = r && std::string(reinterpret_cast<const char*>(r)) == "ok";
  }
  sqlite3_finalize(st);
  ok = ok && Exec(db, "PRAGMA journal_mode=WAL") && Exec(db, "PRAGMA synchronous=FULL") && Prepare(db);
  if (!ok) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

template <class Bind, class Row>
void Query(const char* sql, Bind bind, Row row) {
  if (!g_db) return;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(g_db, sql, -1, &st, nullptr) != SQLITE_OK) {
    Log::Error(std::string("store: ") + sqlite3_errmsg(g_db));
    return;
  }
  bind(st);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
  if (rc != SQLITE_DONE) Log::Error(std::string("store: ") + sqlite3_errmsg(g_db));
  sqlite3_finalize(st);
}
void BindKey(sqlite3_stmt* st, std::string_view key) {
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}
}  // namespace

std::optional<fs::path> Open(const fs::path& dir) {
  Close();
  std::error_code ec;
  fs::create_directories(dir, ec);
  fs::path file = dir / "wreckfall.db";
  if ((g_db = TryOpen(file))) return std::nullopt;
  // Keep the damaged file (and its journal) for the player; start a fresh store beside it.
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path aside = dir / ("wreckfall.db.damaged-" + std::to_string(stamp));
  for (int n = 1; fs::exists(aside, ec); ++n)
    aside = dir / ("wreckfall.db.damaged-" + std::to_string(stamp) + "-" + std::to_string(n));
  fs::rename(file, aside, ec);
  for (const char* side : {"-wal", "-shm"}) {
    fs::path p = file.string() + side;
    if (fs::exists(p, ec)) fs::rename(p, aside.string() + side, ec);
  }
  Log::Warning("the save file " + file.string() + " could not be read; it was moved to " + aside.string() +
               " and a new save was started");
  g_db = TryOpen(file);
  if (!g_db) {
    Log::Error("cannot create a save file in " + dir.string() + "; progress will not be kept");
    OpenInMemory();
  }
  return aside;
}

void OpenInMemory() {
  Close();
  sqlite3_open(":memory:", &g_db);
  Prepare(g_db);
}

void Close() {
  if (g_db) sqlite3_close(g_db);
  g_db = nullptr;
}
bool isOpen() { return g_db != nullptr; }

bool HasKey(std::string_view key) {
  bool found = false;
  Query("SELECT 1 FROM kv WHERE key=?1", [&](sqlite3_stmt* st) { BindKey(st, key); },
        [&](sqlite3_stmt*) { found = true; });
  return found;
}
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
void SetString(std::string_view key, std::string_view value) {
  Query("INSERT INTO kv(key, s, i, is_int) VALUES(?1, ?2, NULL, 0) "
        "ON CONFLICT(key) DO UPDATE SET s=excluded.s, i=NULL, is_int=0",
        [&](sqlite3_stmt* st) {
          BindKey(st, key);
          sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        },
        [](sqlite3_stmt*) {});
}
void SetInt(std::string_view key, int64_t value) {
  Query("INSERT INTO kv(key, s, i, is_int) VALUES(?1, NULL, ?2, 1) "
        "ON CONFLICT(key) DO UPDATE SET s=NULL, i=excluded.i, is_int=1",
        [&](sqlite3_stmt* st) {
          BindKey(st, key);
          sqlite3_bind_int64(st, 2, value);
        },
        [](sqlite3_stmt*) {});
}
void DeleteKey(std::string_view key) {
  Query("DELETE FROM kv WHERE key=?1", [&](sqlite3_stmt* st) { BindKey(st, key); }, [](sqlite3_stmt*) {});
}
void DeleteAll() { Query("DELETE FROM kv", [](sqlite3_stmt*) {}, [](sqlite3_stmt*) {}); }

}  // namespace engine::KeyValueStore
