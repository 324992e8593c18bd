// The persistent key-value store of strings and integers: a SQLite file (WAL) in the data folder, or in
// memory for tests. Every set is durable once it returns; sets made while a Transaction lives are durable
// together when the outermost one ends.
//
// Opening never loses a save that might be good:
// - a file another program holds locked is waited for (busyTimeout); if it stays locked it is left alone
//   and the session runs in memory;
// - a read-only file is read into memory: the player's progress shows, this session's is not kept;
// - a file that is not a save (unreadable, failing its integrity check, or another program's tables) is
//   moved aside, never overwritten, and a fresh store is started; when it cannot be moved the session runs
//   in memory and the file is left as it is;
// - an empty file is a fresh store.
// Each of these writes one warning line, also kept as notice() for a window to show.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::KeyValueStore {

// Opens <dir>/wreckfall.db; returns the path a damaged file was moved to, if one was.
std::optional<std::filesystem::path> Open(const std::filesystem::path& dir);
void OpenInMemory();
void Close();
bool isOpen();
// False when the session runs in memory although a folder was given (locked, read-only, unusable).
bool isPersistent();
// What went wrong at the last open, in one sentence for the player; empty when nothing did.
const std::string& notice();
// How long opening and each write wait for a lock another program holds (default 5000 ms).
void SetBusyTimeout(int milliseconds);

bool HasKey(std::string_view key);
std::string GetString(std::string_view key, std::string_view fallback = "");
int64_t GetInt(std::string_view key, int64_t fallback = 0);
void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int64_t value);
void DeleteKey(std::string_view key);
void DeleteAll();

// Groups every set made while it lives into one commit; nested ones join the outermost.
class Transaction {
 public:
  Transaction();
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
};

// Called after every commit with the keys it made durable ("*" for DeleteAll); for tests and tools.
void SetCommitListener(std::function<void(const std::vector<std::string>& keys)> listener);

}  // namespace engine::KeyValueStore
