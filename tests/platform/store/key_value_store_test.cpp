// What every KeyValueStore promises, checked on the in-memory twin and on the SQLite file. For the
// file, values are read back after closing and re-opening it, so each case also checks what is saved.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/log.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/sqlite/sqlite_store.hpp"
#include "store_test_support.hpp"

using namespace reef;

namespace {

// Runs the same tests against two KeyValueStore implementations, picked by the Backend parameter.
// The tests write through store() and read through reopened(), which closes and opens the SQLite
// file again but returns the same object for the memory store, since that has nothing on disk. A
// reference taken before reopened() must not be used after it, because the SQLite store behind it
// has been destroyed. TearDown expects that no error was logged in any of these tests.
enum class Backend { Memory, Sqlite };

class StoreContract : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    log_.set_capture(true);
    log_.set_stderr(false);
    store_ = open();
  }
  void TearDown() override { EXPECT_EQ(log_.count(LogLevel::Error), 0) << "no write may fail here"; }

  KeyValueStore& store() { return *store_; }
  // The same store after a restart of the game: a new run over the same file.
  KeyValueStore& reopened() {
    if (GetParam() == Backend::Sqlite) {
      // The old store must go first: assigning the result of open() directly would have two stores
      // on one file while the new one opens.
      store_.reset();
      store_ = open();
    }
    return *store_;
  }

 private:
  std::unique_ptr<KeyValueStore> open() {
    if (GetParam() == Backend::Memory) return std::make_unique<MemoryStore>();
    return open_sqlite_store(dir_ / "prefs.sqlite3", log_);
  }

  // Members are destroyed in reverse order, so the store closes while the log and the folder still
  // exist.
  reef::testing::TempDir dir_;
  Log log_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_P(StoreContract, IntsRoundTripExactly) {
  const int values[] = {0, 1, -1, 42, INT_MAX, INT_MIN};
  for (int v : values) store().set_int("int" + std::to_string(v), v);
  KeyValueStore& after = reopened();
  // The fallback 7 is not among the written values, so a lost key cannot pass as a good read.
  for (int v : values) EXPECT_EQ(after.get_int("int" + std::to_string(v), 7), v);
}

TEST_P(StoreContract, FloatsRoundTripBitExactly) {
  // Bits are compared because == on floats is too weak here: -0.0f equals 0.0f, and a lost sign
  // would go unnoticed.
  const uint32_t bits[] = {
      std::bit_cast<uint32_t>(0.1f),
      std::bit_cast<uint32_t>(-0.0f),
      std::bit_cast<uint32_t>(std::numeric_limits<float>::denorm_min()),
      std::bit_cast<uint32_t>(std::numeric_limits<float>::max()),
      std::bit_cast<uint32_t>(std::numeric_limits<float>::lowest()),
  };
  for (uint32_t b : bits) store().set_float("float" + std::to_string(b), std::bit_cast<float>(b));
  KeyValueStore& after = reopened();
  for (uint32_t b : bits) {
    float read = after.get_float("float" + std::to_string(b), 3.0f);
    EXPECT_EQ(std::bit_cast<uint32_t>(read), b) << std::hex << "bits 0x" << b;
  }
}

TEST_P(StoreContract, StringsAndKeysAreStoredLiterally) {
  // Every text serves as key and as value. The one with a NUL byte needs its length of 10 spelled
  // out, or the constructor would stop after "nul".
  const std::string cases[] = {"",
                               "plain",
                               "it's \"quoted\"",
                               "'); DROP TABLE prefs; --",
                               "x' OR '1'='1",
                               "%s %d {} \\n",
                               "ünïcödé 🐠",
                               std::string("nul\0inside", 10),
                               std::string(70000, 'z')};
  for (const std::string& text : cases) store().set_string(text, text);
  KeyValueStore& after = reopened();
  for (const std::string& text : cases) {
    EXPECT_TRUE(after.has(text));
    EXPECT_EQ(after.get_string(text, "fallback"), text);
  }
  EXPECT_FALSE(after.has("nul")) << "a key must not be cut at a NUL byte";
}

TEST_P(StoreContract, KeysDifferingOnlyInCaseAreDistinct) {
  store().set_int("Gold", 1);
  // If keys were compared without regard to case, this write would replace the first and "Gold"
  // would read 2.
  store().set_int("gold", 2);
  EXPECT_EQ(reopened().get_int("Gold"), 1);
  EXPECT_EQ(reopened().get_int("gold"), 2);
}

TEST_P(StoreContract, EmptyViewsWithoutDataAreEmptyStrings) {
  // A default string_view has a null data pointer, unlike "". It must still be stored as an empty
  // text, not as a missing value.
  store().set_string(std::string_view(), std::string_view());
  EXPECT_TRUE(reopened().has(""));
  EXPECT_EQ(reopened().get_string("", "fallback"), "");
}

TEST_P(StoreContract, ReadingAnotherKindGivesTheFallback) {
  store().set_int("i", 5);
  store().set_float("f", 2.5f);
  store().set_string("s", "12");
  KeyValueStore& s = reopened();
  // No conversion takes place, even where one would be possible: the int 5 is not read as 5.0, nor
  // the text "12" as 12.
  EXPECT_EQ(s.get_float("i", -1.0f), -1.0f);
  EXPECT_EQ(s.get_string("i", "none"), "none");
  EXPECT_EQ(s.get_int("f", -1), -1);
  EXPECT_EQ(s.get_string("f", "none"), "none");
  EXPECT_EQ(s.get_int("s", -1), -1);
  EXPECT_EQ(s.get_float("s", -1.0f), -1.0f);
  EXPECT_EQ(s.get_int("absent", 9), 9);
  EXPECT_EQ(s.get_int("absent"), 0);
  EXPECT_EQ(s.get_float("absent"), 0.0f);
  EXPECT_EQ(s.get_string("absent"), "");
}

TEST_P(StoreContract, WritingAnotherKindReplacesTheValue) {
  store().set_int("k", 5);
  store().set_string("k", "five");
  // A key holds one value of one kind, so the earlier 5 must not be found beside the new text.
  EXPECT_EQ(reopened().get_int("k", -1), -1);
  EXPECT_EQ(reopened().get_string("k"), "five");
  reopened().set_float("k", 5.5f);
  EXPECT_EQ(reopened().get_string("k", "gone"), "gone");
  EXPECT_EQ(reopened().get_float("k"), 5.5f);
}

TEST_P(StoreContract, RemoveAndRemoveAll) {
  store().set_int("a", 1);
  store().set_string("b", "2");
  store().set_float("c", 3.0f);
  store().remove("a");
  // Removing an absent key is no error; TearDown would report one if it were logged.
  store().remove("never-there");
  EXPECT_FALSE(reopened().has("a"));
  EXPECT_TRUE(reopened().has("b"));
  EXPECT_EQ(reopened().get_int("a", -1), -1);

  reopened().remove_all();
  EXPECT_FALSE(reopened().has("b"));
  EXPECT_FALSE(reopened().has("c"));
  reopened().set_int("a", 4);
  EXPECT_EQ(reopened().get_int("a"), 4) << "the store keeps working after remove_all";
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreContract, ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const auto& info) {
                           // Becomes the end of the test name, so a failure tells which store it
                           // came from.
                           return info.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

}  // namespace
