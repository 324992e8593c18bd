// The persistent key-value store of strings and integers: a SQLite file (WAL) in the data folder, or in
// memory for tests. Every set is durable once it returns. A file that cannot be opened or fails its
// integrity check is moved aside (never overwritten) with a warning, and a fresh store is started.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::KeyValueStore {

// Opens <dir>/wreckfall.db; returns the path a damaged file was moved to, if one was.
std::optional<std::filesystem::path> Open(const std::filesystem::path& dir);
void OpenInMemory();
void Close();
bool isOpen();

bool HasKey(std::string_view key);
std::string GetString(std::string_view key, std::string_view fallback = "");
int64_t GetInt(std::string_view key, int64_t fallback = 0);
void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int64_t value);
void DeleteKey(std::string_view key);
void DeleteAll();

}  // namespace engine::KeyValueStore
