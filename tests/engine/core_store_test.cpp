/*
 * Exercises the key-value store and the content loader on real files in temporary folders. Each
 * test makes its own folder and removes it at the end. The store, the content roots and the log
 * sink are reached through static calls, so a test closes the store before reopening it and resets
 * the sink before the captured list of warnings goes away.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/kv_store.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {
// The process id keeps test runs at the same time apart, and removing the folder first clears what
// an earlier run left behind.
fs::path FreshDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("wf_store_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}
}  // namespace

TEST(KeyValueStore, ValuesSurviveReopeningTheFile) {
  fs::path dir = FreshDir("restart");
  KeyValueStore::Open(dir);
  KeyValueStore::SetString("name", "Wreck 'em \"all\"");
  KeyValueStore::SetInt("gold", -7);
  KeyValueStore::SetInt("gold", 1028);
  KeyValueStore::Close();
  // Reopening makes the reads below depend on what reached the file; the second "gold" value has
  // replaced the first.
  KeyValueStore::Open(dir);
  EXPECT_EQ(KeyValueStore::GetString("name"), "Wreck 'em \"all\"");
  EXPECT_EQ(KeyValueStore::GetInt("gold"), 1028);
  EXPECT_EQ(KeyValueStore::GetInt("missing", 5), 5);
  EXPECT_EQ(KeyValueStore::GetString("gold", "x"), "x") << "an integer is not a string";
  KeyValueStore::DeleteKey("name");
  EXPECT_FALSE(KeyValueStore::HasKey("name"));
  KeyValueStore::Close();
  fs::remove_all(dir);
}

TEST(KeyValueStore, DamagedFileIsMovedAsideAndNeverOverwritten) {
  fs::path dir = FreshDir("corrupt");
  // Filler written after the opening text of an SQLite file, so the file starts like a database
  // but cannot be used as one.
  std::string garbage(4096, '\x5a');
  { std::ofstream(dir / "wreckfall.db", std::ios::binary) << "SQLite format 3" << garbage; }
  std::vector<std::string> warnings;
  Log::SetSink([&](LogLevel l, std::string_view m) { if (l == LogLevel::Warning) warnings.emplace_back(m); });
  // Returns the path the damaged file was moved to, which is read back below.
  auto aside = KeyValueStore::Open(dir);
  Log::SetSink(nullptr);
  ASSERT_TRUE(aside.has_value());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("moved to"), std::string::npos);
  std::ifstream kept(*aside, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(content, "SQLite format 3" + garbage) << "the damaged save is kept byte for byte";
  // After the move the store works on a new file, and the value survives a reopen.
  KeyValueStore::SetInt("fresh", 1);
  KeyValueStore::Close();
  KeyValueStore::Open(dir);
  EXPECT_EQ(KeyValueStore::GetInt("fresh"), 1);
  KeyValueStore::Close();
  fs::remove_all(dir);
}

TEST(Resources, PathsThatLeaveTheContentRootsAreRefused) {
  fs::path root = FreshDir("content");
  fs::path outside = FreshDir("outside");
  { std::ofstream(root / "ok.json") << "{}"; }
  { std::ofstream(outside / "secret.json") << "{\"s\":1}"; }
  fs::create_directories(root / "Links");
  // The path "Links/escape" looks harmless as text, so refusing it depends on following the link
  // to its target outside the root.
  fs::create_symlink(outside / "secret.json", root / "Links" / "escape.json");
  Resources::SetRoots({root});
  std::vector<std::string> warnings;
  Log::SetSink([&](LogLevel l, std::string_view m) { if (l == LogLevel::Warning) warnings.emplace_back(m); });
  EXPECT_TRUE(Resources::LoadText("ok").has_value());
  for (std::string bad : {"../outside/secret", "/etc/passwd", "Links/escape", "a\\..\\b", "C:/x"}) {
    // Emptied for each path, so that each refusal must give exactly one warning of its own.
    warnings.clear();
    EXPECT_FALSE(Resources::LoadText(bad).has_value()) << bad;
    EXPECT_EQ(warnings.size(), 1u) << bad;
  }
  EXPECT_TRUE(Resources::ListFolder("Links", {".json"}).empty());
  Log::SetSink(nullptr);
  fs::remove_all(root);
  fs::remove_all(outside);
}
