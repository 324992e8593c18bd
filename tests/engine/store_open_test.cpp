// Opening a save that is locked, read-only, another program's, empty or impossible to move aside: the
// store keeps going, never destroys a file that might be good, and says once what really happened.
#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/core/kv_store.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// The process id in the name keeps test runs going at the same time out of each other's folders:
// "empty" under process 42 becomes wf_open_empty_42. Leftovers are removed first, so a test can
// count on the folder holding nothing it did not put there.
fs::path FreshDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("wf_open_" + name + "_" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(d, ec);
  fs::create_directories(d);
  return d;
}

// Reads the whole file in binary, so two calls can be compared byte for byte. A file that cannot
// be opened gives an empty string, not an error.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Returns void because the ASSERT macros leave the function with a plain return. The connection is
// closed at the end so that it holds no lock when the store opens the same file.
void Sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A save written by the game itself, holding gold = 250.
void WriteSave(const fs::path& dir) {
  KeyValueStore::Open(dir);
  KeyValueStore::SetInt("gold", 250);
  KeyValueStore::Close();
}

// Makes a file or folder unwritable for everyone, root included (whose permission bits do not bind it):
// clear the write bits and set the immutable flag.
class Unwritable {
 public:
  explicit Unwritable(fs::path p) : p_(std::move(p)) {
    // The order matters: once the immutable flag is set, the mode bits can no longer be changed,
    // so they are cleared first.
    fs::permissions(p_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (::geteuid() == 0) immutable_ = SetImmutable(true);
  }
  ~Unwritable() {
    // Undone in reverse, because changing permissions on a file that is still immutable fails, and
    // an exception leaving a destructor ends the program.
    if (immutable_) SetImmutable(false);
    fs::permissions(p_, fs::perms::owner_write, fs::perm_options::add);
  }
  // Whether the condition holds: a test that cannot make it must fail, not pass on a writable file.
  bool holds() const { return ::geteuid() != 0 || immutable_; }

 private:
  // Changes one flag and writes the others back as they were read. Returns false when the file
  // cannot be opened or the file system refuses the flag, which holds() then reports for root.
  bool SetImmutable(bool on) {
    // Opening for reading is enough for the flag calls and also works on a folder; the write bits
    // are already gone by now.
    int fd = ::open(p_.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    // Skipped when the read failed; flags would then still be built from 0 and would wipe the
    // file's other attributes.
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
  }
  fs::path p_;
  bool immutable_ = false;
};

// Collects the store's log lines so that tests can count them. Whatever is not Info lands in
// warnings, so an unexpected error line also breaks a check on the number of warnings.
class StoreOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetSink([this](LogLevel l, std::string_view m) { (l == LogLevel::Info ? infos : warnings).emplace_back(m); });
  }
  void TearDown() override {
    // Also covers a test that an ASSERT ended early. The store, its timeout and the log sink
    // outlive the fixture, and the sink holds a pointer to it, so all three are reset here.
    KeyValueStore::Close();
    KeyValueStore::SetBusyTimeout(5000);
    Log::SetSink(nullptr);
  }
  std::vector<std::string> warnings, infos;
};

size_t MovedAsideCount(const fs::path& dir) {
  size_t n = 0;
  // Each comparison adds 1 or 0, so a folder holding just wreckfall.db counts 0.
  for (auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().starts_with("wreckfall.db.damaged-");
  return n;
}

}  // namespace

TEST_F(StoreOpenTest, FilesThatAreNotTheGamesSaveAreMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    const char* sql;  // run on the file before the game opens it
    const char* reason;
  };
  const Case cases[] = {
      {"foreign", "CREATE TABLE accounts (id INTEGER, owner TEXT); INSERT INTO accounts VALUES (1, 'x');",
       "another program's tables"},
      {"kv_columns", "CREATE TABLE kv (a TEXT, b TEXT); INSERT INTO kv VALUES ('gold', '5');", "another program's tables"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path dir = FreshDir(c.name);
    Sql(dir / "wreckfall.db", c.sql);
    // Read before Open, because afterwards a fresh store stands at this path and the old bytes are
    // at the returned one.
    std::string before = Bytes(dir / "wreckfall.db");
    // Both cases share one fixture; without this the second would see two warnings.
    warnings.clear();
    auto aside = KeyValueStore::Open(dir);
    ASSERT_TRUE(aside);
    EXPECT_EQ(Bytes(*aside), before) << "the foreign file is kept byte for byte";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("moved to"), std::string::npos);
    EXPECT_TRUE(KeyValueStore::isPersistent());
    // Written, closed and read back through a new Open, to show that the fresh store really
    // reaches the disk.
    KeyValueStore::SetInt("gold", 7);
    KeyValueStore::Close();
    KeyValueStore::Open(dir);
    EXPECT_EQ(KeyValueStore::GetInt("gold"), 7);
    KeyValueStore::Close();
    fs::remove_all(dir);
  }
}

TEST_F(StoreOpenTest, AnEmptyFileIsAFreshStoreAndSaysSo) {
  fs::path dir = FreshDir("empty");
  std::ofstream(dir / "wreckfall.db").close();
  EXPECT_FALSE(KeyValueStore::Open(dir));
  EXPECT_TRUE(warnings.empty());
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_NE(infos[0].find("is empty; a new save was started"), std::string::npos);
  KeyValueStore::SetInt("gold", 3);
  KeyValueStore::Close();
  KeyValueStore::Open(dir);
  EXPECT_EQ(KeyValueStore::GetInt("gold"), 3);
  EXPECT_EQ(MovedAsideCount(dir), 0u);
  KeyValueStore::Close();
  fs::remove_all(dir);
}

TEST_F(StoreOpenTest, ASaveLockedByAnotherProgramIsWaitedForAndNeverMovedAside) {
  fs::path dir = FreshDir("locked");
  WriteSave(dir);
  fs::path file = dir / "wreckfall.db";
  sqlite3* other = nullptr;
  // Takes the lock through a second connection and leaves its transaction open until that
  // connection is closed. The update matches no row, so gold stays 250.
  auto lock = [&] {
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET i=i WHERE 0;",
                           nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
  };
  // Held briefly: the store waits, then opens the save as usual.
  lock();
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    sqlite3_close(other);  // the other program ends
  });
  KeyValueStore::Open(dir);
  // Joined before the next lock() reuses the connection pointer that the thread closes.
  release.join();
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_TRUE(KeyValueStore::isPersistent());
  EXPECT_EQ(KeyValueStore::GetInt("gold"), 250);
  KeyValueStore::Close();

  // Held throughout: left alone, the session runs in memory, one line says so.
  lock();
  // This lock outlasts the Open, so the full timeout is spent waiting; a small one keeps the test
  // short.
  KeyValueStore::SetBusyTimeout(200);
  EXPECT_FALSE(KeyValueStore::Open(dir));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("is in use by another program"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("left as it is"), std::string::npos);
  EXPECT_EQ(KeyValueStore::notice(), warnings[0]);
  EXPECT_FALSE(KeyValueStore::isPersistent());
  // The 1 must be gone after the reopening below, which finds 250 again.
  KeyValueStore::SetInt("gold", 1);  // in memory, without an error line
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(MovedAsideCount(dir), 0u);
  KeyValueStore::Close();
  sqlite3_close(other);
  KeyValueStore::Open(dir);
  EXPECT_EQ(KeyValueStore::GetInt("gold"), 250) << "the save is unharmed";
  KeyValueStore::Close();
  fs::remove_all(dir);
}

TEST_F(StoreOpenTest, AReadOnlySaveIsReadIntoMemoryWithOneWarning) {
  fs::path dir = FreshDir("readonly");
  WriteSave(dir);
  fs::path file = dir / "wreckfall.db";
  std::string before = Bytes(file);
  {
    // Scoped so that the file is writable again before the folder is removed; an immutable file
    // cannot be deleted.
    Unwritable guard(file);
    ASSERT_TRUE(guard.holds()) << "cannot make the file read-only here";
    EXPECT_FALSE(KeyValueStore::Open(dir));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("is read-only"), std::string::npos) << warnings[0];
    EXPECT_EQ(KeyValueStore::notice(), warnings[0]);
    EXPECT_FALSE(KeyValueStore::isPersistent());
    EXPECT_EQ(KeyValueStore::GetInt("gold"), 250) << "progress so far is shown";
    for (int i = 0; i < 5; ++i) KeyValueStore::SetInt("gold", 300 + i);
    EXPECT_EQ(KeyValueStore::GetInt("gold"), 304);
    EXPECT_EQ(warnings.size(), 1u) << "no line per write";
    KeyValueStore::Close();
  }
  EXPECT_EQ(Bytes(file), before);
  EXPECT_EQ(MovedAsideCount(dir), 0u);
  fs::remove_all(dir);
}

TEST_F(StoreOpenTest, WhenTheMoveAsideFailsTheWarningSaysSo) {
  // A damaged save in a folder nothing can be renamed in.
  fs::path dir = FreshDir("stuck");
  // The 15 readable characters of a real SQLite header, then 0x5a where its closing zero byte
  // belongs: 4111 bytes that start like a database and are none.
  std::string garbage = "SQLite format 3" + std::string(4096, '\x5a');
  std::ofstream(dir / "wreckfall.db", std::ios::binary) << garbage;
  {
    // Renaming needs write access to the folder, not to the file, so the folder is what gets
    // locked.
    Unwritable guard(dir);
    ASSERT_TRUE(guard.holds()) << "cannot make the folder read-only here";
    EXPECT_FALSE(KeyValueStore::Open(dir));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("could not be moved aside"), std::string::npos) << warnings[0];
    // The text used for a successful move must not appear when the move failed.
    EXPECT_EQ(warnings[0].find("moved to"), std::string::npos) << warnings[0];
    EXPECT_FALSE(KeyValueStore::isPersistent());
    KeyValueStore::Close();
  }
  EXPECT_EQ(Bytes(dir / "wreckfall.db"), garbage);

  // A data folder that is a file.
  warnings.clear();
  fs::path notAFolder = dir / "wreckfall.db";
  EXPECT_FALSE(KeyValueStore::Open(notAFolder));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("is not a folder"), std::string::npos) << warnings[0];
  EXPECT_TRUE(KeyValueStore::isOpen());
  EXPECT_EQ(Bytes(notAFolder), garbage);
  KeyValueStore::Close();
  fs::remove_all(dir);
}

TEST_F(StoreOpenTest, ATransactionCommitsItsSetsTogether) {
  fs::path dir = FreshDir("transaction");
  std::vector<std::vector<std::string>> commits;
  // The listener refers to the local commits, so it is taken off again before the first ASSERT
  // that could leave the test.
  KeyValueStore::SetCommitListener([&](const std::vector<std::string>& keys) { commits.push_back(keys); });
  KeyValueStore::Open(dir);
  KeyValueStore::SetInt("alone", 1);
  {
    KeyValueStore::Transaction outer;
    KeyValueStore::SetInt("gold", 10);
    {
      KeyValueStore::Transaction inner;
      KeyValueStore::SetString("best", "99");
    }
    EXPECT_EQ(commits.size(), 1u) << "the inner one joins the outer";
    // Set after the inner transaction has ended, yet still part of the outer one: the second
    // commit lists gold, best and runs in the order they were set.
    KeyValueStore::SetInt("runs", 2);
  }
  KeyValueStore::SetCommitListener(nullptr);
  ASSERT_EQ(commits.size(), 2u);
  EXPECT_EQ(commits[0], std::vector<std::string>{"alone"});
  EXPECT_EQ(commits[1], (std::vector<std::string>{"gold", "best", "runs"}));
  KeyValueStore::Close();
  KeyValueStore::Open(dir);
  EXPECT_EQ(KeyValueStore::GetInt("runs"), 2);
  EXPECT_EQ(KeyValueStore::GetString("best"), "99");
  KeyValueStore::Close();
  fs::remove_all(dir);
}
