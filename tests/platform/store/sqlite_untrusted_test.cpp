// Save files the game cannot fully trust or change: non-finite numbers in them, and a folder in
// which the file can only be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "platform/base/log.hpp"
#include "platform/store/sqlite/sqlite_store.hpp"
#include "store_test_support.hpp"
#include "tests/kit/temp_dir.hpp"

using namespace reef;
using test::sql;

namespace {

struct Untrusted : ::testing::Test {
  Untrusted() {
    log.set_capture(true);
    log.set_stderr(false);
  }
  reef::testing::TempDir dir;
  std::filesystem::path file = dir / "prefs.sqlite3";
  Log log;
};

TEST_F(Untrusted, NonFiniteFloatsReadAsAbsentWithOneWarningEach) {
  {
    auto store = open_sqlite_store(file, log);
    store->set_float("NaN", std::numeric_limits<float>::quiet_NaN());
    store->set_float("Inf", std::numeric_limits<float>::infinity());
  }
  // Written by hand as well: a REAL overflowing to infinity, a NaN in the 4-byte form.
  sql(file,
      "INSERT INTO prefs VALUES ('MinusInf', 'float', -9e999), ('RawNaN', 'float', X'0000C07F'),"
      " ('Fine', 'float', 1.5)");
  auto store = open_sqlite_store(file, log);
  for (const char* key : {"NaN", "Inf", "MinusInf", "RawNaN"}) {
    EXPECT_FALSE(store->has(key)) << key;
    EXPECT_EQ(store->get_float(key, 2.0f), 2.0f) << key;
    EXPECT_TRUE(log.contains(std::string("'") + key + "' of kind 'float': not a finite number")) << key;
  }
  EXPECT_EQ(store->get_float("Fine"), 1.5f);
  EXPECT_EQ(log.count(LogLevel::Warn), 4);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// In a read-only folder SQLite cannot make the shared-memory file of the write-ahead log. The
// progress is still read, the player is told once that changes are not kept, and writes hold in
// memory without an error each. Run as another user, since permissions do not bind root.
TEST_F(Untrusted, AReadOnlyFolderStillLoadsTheProgress) {
  {
    auto store = open_sqlite_store(file, log);
    store->set_int("Gold", 250);
    store->set_string("Name", "Ann");
  }
  ASSERT_EQ(sql(file, "PRAGMA journal_mode")[0][0], "wal");
  ASSERT_FALSE(std::filesystem::exists(file.string() + "-shm"));
  chmod(dir.path().c_str(), 0555);
  if (geteuid() != 0) GTEST_SKIP() << "needs to switch to another user";

  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
    Log inner;
    inner.set_capture(true);
    inner.set_stderr(false);
    auto store = open_sqlite_store(file, inner);
    if (store->get_int("Gold") != 250 || store->get_string("Name") != "Ann") _exit(1);
    store->set_int("Gold", 300);
    if (store->get_int("Gold") != 300) _exit(2);
    if (inner.count(LogLevel::Error) != 0) _exit(3);
    if (inner.count(LogLevel::Warn) != 1 || !inner.contains("changes made this run will not be kept"))
      _exit(4);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  chmod(dir.path().c_str(), 0700);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: progress lost, 2: write not held, 3: errors, 4: no single warning";
  EXPECT_EQ(open_sqlite_store(file, log)->get_int("Gold"), 250) << "nothing was written";
}

}  // namespace
