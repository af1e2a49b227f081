// A write that returned survives the game being killed at any moment. A child process writes
// increasing values and reports each returned write through a pipe; the parent kills it with SIGKILL
// after a random number of reports, re-opens the file and checks every reported write is there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "platform/base/log.hpp"
#include "platform/store/sqlite/sqlite_store.hpp"
#include "store_test_support.hpp"

using namespace reef;

namespace {

constexpr int kSlots = 8;
constexpr int kRounds = 30;

std::string slot_key(int slot) { return "slot" + std::to_string(slot); }

// Round `round` writes value round * 1'000'000 + i to slot i % kSlots: as an int for even slots, as
// its text for odd ones. Never returns.
[[noreturn]] void write_until_killed(const std::filesystem::path& file, int round, int report_fd) {
  Log log;
  log.set_stderr(false);
  auto store = open_sqlite_store(file, log);
  for (int32_t i = 0; i < 1'000'000; ++i) {
    const int value = round * 1'000'000 + i;
    const int slot = i % kSlots;
    if (slot % 2 == 0)
      store->set_int(slot_key(slot), value);
    else
      store->set_string(slot_key(slot), std::to_string(value));
    if (write(report_fd, &i, sizeof i) != sizeof i) _exit(2);
  }
  _exit(0);
}

int stored_value(const KeyValueStore& store, int slot) {
  if (slot % 2 == 0) return store.get_int(slot_key(slot), -1);
  const std::string text = store.get_string(slot_key(slot), "-1");
  return std::stoi(text);
}

// Kills the child on every way out of the test, so a failed assertion never leaves it running.
struct Child {
  pid_t pid = -1;
  ~Child() { kill_and_wait(); }
  void kill_and_wait() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
  }
};

TEST(SqliteStoreCrash, EveryReturnedWriteSurvivesSigkill) {
  reef::testing::TempDir dir;
  const auto file = dir / "prefs.sqlite3";
  std::mt19937 random(20261217);
  std::array<int, kSlots> expected;
  expected.fill(-1);

  for (int round = 1; round <= kRounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Child child;
    child.pid = fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
      close(fds[0]);
      write_until_killed(file, round, fds[1]);
    }
    close(fds[1]);

    // Some rounds kill the child while it is still opening the file.
    const int kill_after = round % 5 == 0 ? 0 : std::uniform_int_distribution<int>(1, 400)(random);
    int32_t reported = -1;
    for (int n = 0; n < kill_after; ++n) {
      int32_t i;
      ASSERT_EQ(read(fds[0], &i, sizeof i), static_cast<ssize_t>(sizeof i)) << "child stopped early";
      reported = i;
    }
    child.kill_and_wait();
    // Reports already in the pipe were returned writes too.
    for (int32_t i; read(fds[0], &i, sizeof i) == sizeof i;) reported = i;
    close(fds[0]);
    for (int32_t i = 0; i <= reported; ++i) expected[i % kSlots] = round * 1'000'000 + i;

    Log log;
    log.set_capture(true);
    log.set_stderr(false);
    auto store = open_sqlite_store(file, log);
    ASSERT_EQ(log.count(LogLevel::Error), 0) << "round " << round << ": the file must open cleanly";
    // At most one more write may have been committed without being reported.
    const int in_flight_slot = (reported + 1) % kSlots;
    for (int slot = 0; slot < kSlots; ++slot) {
      const int value = stored_value(*store, slot);
      if (slot == in_flight_slot && value == round * 1'000'000 + reported + 1) {
        expected[slot] = value;
        continue;
      }
      ASSERT_EQ(value, expected[slot])
          << "round " << round << ", slot " << slot << ", last report " << reported;
    }
  }
}

}  // namespace
