// The SQLite save file: what lands on disk, and how the store survives files it cannot trust.
#include "platform/store/sqlite/sqlite_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/store/memory_store.hpp"
#include "store_test_support.hpp"

using namespace reef;
using test::Rows;
using test::sql;

namespace {

namespace fs = std::filesystem;

// Opens SQLite stores on files in a temporary folder and checks them from two sides: through the
// store's own calls, and through separate SQLite connections or the raw bytes. Every open() makes
// a new store on the current path, so a statement such as open()->set_int(...) also closes it, and
// the next open() has to read from disk. Damaged files are expected to be moved aside and replaced
// by a fresh one, while a path where no file can be made gives a MemoryStore. kTable must match
// the store's own CREATE statement, as one test compares the two and others build their files from
// it.
const char* kTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)";

class SqliteStoreTest : public ::testing::Test {
 protected:
  SqliteStoreTest() {
    log.set_capture(true);
    log.set_stderr(false);
  }

  // All stores of a test share one log, so the error counts add up over several opens unless the
  // captured lines are cleared.
  std::unique_ptr<KeyValueStore> open() { return open_sqlite_store(file, log); }

  // The files moved aside next to `file`, sorted by name.
  std::vector<fs::path> moved_aside() const {
    // The whole name has to match, so companions ending in -wal or -shm are not counted and a file
    // moved together with its journal gives one entry.
    static const std::regex pattern(R"(prefs\.sqlite3\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (std::regex_match(entry.path().filename().string(), pattern)) found.push_back(entry.path());
    // A directory iterator promises no order.
    std::sort(found.begin(), found.end());
    return found;
  }

  // Must stay above `file`, whose initial value is built from it.
  reef::testing::TempDir dir;
  fs::path file = dir / "prefs.sqlite3";
  Log log;
};

TEST_F(SqliteStoreTest, FileHoldsOneRowPerKeyWithItsKind) {
  auto store = open();
  // The value column has no declared type, so SQLite keeps what it is given: 250 stays an integer,
  // 0.5 a real and the date a text.
  store->set_int("Gold", 250);
  store->set_float("SoundValue", 0.5f);
  store->set_string("FutureDate", "12/17/2026 16:05:09");
  store->set_int("Gems", 3);
  // Gems must be missing from the rows read below, which shows that a removal reaches the file as
  // well.
  store->remove("Gems");

  // Read by a second connection while the store is still open: every write is already committed.
  EXPECT_EQ(sql(file, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
            (Rows{{"FutureDate", "string", "text", "12/17/2026 16:05:09"},
                  {"Gold", "int", "integer", "250"},
                  {"SoundValue", "float", "real", "0.5"}}));
  // SQLite keeps the text of the CREATE statement, so a change in wording or spacing on either
  // side fails here.
  EXPECT_EQ(sql(file, "SELECT sql FROM sqlite_master WHERE name = 'prefs'"), (Rows{{kTable}}));
  // WAL mode is recorded in the file itself, which is why another connection can see it.
  EXPECT_EQ(sql(file, "PRAGMA journal_mode"), (Rows{{"wal"}}));
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(SqliteStoreTest, CreatesMissingParentFolders) {
  // open() reads this member when called, so changing it here is enough to redirect both calls
  // below.
  file = dir / "data" / "nested" / "prefs.sqlite3";
  open()->set_int("Gold", 1);
  EXPECT_EQ(open()->get_int("Gold"), 1);
}

TEST_F(SqliteStoreTest, EmptyFileIsANewStoreNotACorruptOne) {
  // SQLite takes a file of zero bytes for an empty database, so there is nothing to move aside.
  test::write_file(file, "");
  open()->set_int("Gold", 9);
  EXPECT_EQ(open()->get_int("Gold"), 9);
  EXPECT_TRUE(moved_aside().empty());
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(SqliteStoreTest, RowsOfUnknownKindOrUnreadableValueAreSkippedOneLineEach) {
  // Three rows are good and six are not: Flag has an unknown kind, Wide is 2^40 and too big for an
  // int, Half has a fraction, Word is text, Huge is beyond the float range and Number is an
  // integer marked as a string.
  sql(file,
      std::string(kTable) + ";" +
          "INSERT INTO prefs VALUES ('Gold', 'int', 5), ('Volume', 'float', 2), ('Name', 'string', 'Ann'),"
          "  ('Flag', 'bool', 1), ('Wide', 'int', 1099511627776), ('Half', 'int', 0.5),"
          "  ('Word', 'float', 'fast'), ('Huge', 'float', 1e300), ('Number', 'string', 12);");
  auto store = open();
  EXPECT_EQ(store->get_int("Gold"), 5);
  EXPECT_EQ(store->get_float("Volume"), 2.0f) << "an integer written by hand reads as a float";
  EXPECT_EQ(store->get_string("Name"), "Ann");
  for (const char* key : {"Flag", "Wide", "Half", "Word", "Huge", "Number"}) {
    EXPECT_FALSE(store->has(key)) << key;
    EXPECT_TRUE(log.contains(std::string("'") + key + "'")) << key;
  }
  EXPECT_EQ(log.count(LogLevel::Warn), 6);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  EXPECT_TRUE(moved_aside().empty());

  // The skipped row is still in the table under the same primary key, so this write has to replace
  // it; a plain INSERT would fail.
  store->set_int("Flag", 1);
  EXPECT_EQ(open()->get_int("Flag"), 1) << "a skipped row can be written over";
}

// Damage that makes the file untrustworthy. Each one must be moved aside with its bytes intact.
struct BadFile {
  const char* name;
  // Creates the damaged file at the given path, where nothing exists yet.
  std::function<void(const fs::path&)> make;
  // GoogleTest finds this function by the argument's type and prints the name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }
};

// Writes 300 rows of 100 characters, so that the table needs more than one page, then overwrites
// the start of page 2. With SQLite's default page size of 4096 that page begins at offset 4096.
// Journal mode DELETE puts the rows in the main file, which is the one being edited, and not in a
// separate -wal file.
void corrupt_a_table_page(const fs::path& file) {
  sql(file, std::string("PRAGMA journal_mode=DELETE;") + kTable +
                ";WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                " INSERT INTO prefs SELECT 'key' || i, 'string', printf('%.100c', 'x') FROM n;");
  std::string bytes = test::read_file(file);
  // Page 2 is the table's root; wiping its header breaks the tree, not the schema on page 1.
  bytes.replace(4096, 16, std::string(16, '\xff'));
  test::write_file(file, bytes);
}

// SqliteStoreTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SqliteBadFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqliteBadFileTest, IsMovedAsideAndAFreshStoreWorks) {
  GetParam().make(file);
  // Read before the store opens, since afterwards this path belongs to the fresh file.
  const std::string original = test::read_file(file);

  auto store = open();
  ASSERT_EQ(moved_aside().size(), 1u);
  const fs::path aside = moved_aside()[0];
  EXPECT_TRUE(test::read_file(aside) == original) << "the moved file must keep its bytes";
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_TRUE(log.contains(file.string()));
  EXPECT_TRUE(log.contains(aside.string()));

  EXPECT_EQ(dynamic_cast<MemoryStore*>(store.get()), nullptr) << "the fresh file is used, not memory";
  // The file with the wiped page had a row "key1"; nothing of the old contents may turn up in the
  // fresh store.
  EXPECT_FALSE(store->has("key1"));
  store->set_int("Gold", 12);
  store.reset();
  EXPECT_EQ(open()->get_int("Gold"), 12);
  // Still 1 after the second open: the fresh file is accepted and not moved aside in its turn.
  EXPECT_EQ(log.count(LogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, SqliteBadFileTest,
    ::testing::Values(
        BadFile{"NotADatabase", [](const fs::path& f) { test::write_file(f, std::string(3000, 'G')); }},
        BadFile{"TruncatedHeader", [](const fs::path& f) { test::write_file(f, "SQLite format 3"); }},
        BadFile{"OtherColumns", [](const fs::path& f) { sql(f, "CREATE TABLE prefs(a, b)"); }},
        BadFile{"ValueMayBeNull",
                [](const fs::path& f) {
                  // Differs from kTable only in the missing NOT NULL on value, so a check of the
                  // column names alone would let it through.
                  sql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
                }},
        BadFile{"FailsIntegrityCheck", corrupt_a_table_page},
        // Code in the file: it would freeze the first write, or empty the table behind the game's back.
        BadFile{"TriggerThatNeverEnds",
                [](const fs::path& f) {
                  // The recursion has no end condition, so an insert into prefs would never
                  // return. Building the file is harmless because no row is inserted after the
                  // trigger exists.
                  sql(f, std::string(kTable) +
                             "; CREATE TRIGGER spin BEFORE INSERT ON prefs BEGIN"
                             " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT "
                             "count(*) FROM n; END;");
                }},
        BadFile{"TriggerThatDeletes",
                [](const fs::path& f) {
                  // The row is valid and the trigger waits for an UPDATE, so the file looks
                  // healthy until a key is written over.
                  sql(f, std::string(kTable) +
                             "; INSERT INTO prefs VALUES('Gold', 'int', 5);"
                             " CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END;");
                }},
        BadFile{"View",
                [](const fs::path& f) { sql(f, std::string(kTable) + "; CREATE VIEW v AS SELECT 1;"); }},
        BadFile{"OtherTable",
                [](const fs::path& f) { sql(f, std::string(kTable) + "; CREATE TABLE extra(x);"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, MovesTheJournalFilesAsideWithTheFile) {
  // An old copy of the game still has the bad file open, so its journal is live when it is moved.
  sqlite3* holder = nullptr;
  // This connection has to stay open: when the last one closes, SQLite folds the journal into the
  // database and deletes it. Automatic checkpoints are off for the same reason, so the table stays
  // in the -wal file.
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder,
                         "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                         "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES (1, 2);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Measured before the store opens. The same size after the move shows that the journal went
  // along whole, neither emptied nor left behind.
  const auto journal_size = fs::file_size(file.string() + "-wal");
  ASSERT_GT(journal_size, 0u);

  auto store = open();
  ASSERT_EQ(moved_aside().size(), 1u);
  const std::string aside = moved_aside()[0].string();
  EXPECT_EQ(fs::file_size(aside + "-wal"), journal_size);
  EXPECT_TRUE(fs::exists(aside + "-shm"));
  store->set_int("Gold", 1);
  store.reset();
  // The old connection closes after the fresh store has written and closed; the read below shows
  // that the new value outlives it.
  sqlite3_close(holder);

  EXPECT_EQ(open()->get_int("Gold"), 1);
  EXPECT_EQ(log.count(LogLevel::Error), 1);
}

TEST_F(SqliteStoreTest, ASecondBadFileNeverReplacesTheFirst) {
  // The two bad files differ in content, so the test can tell whether both are still there. The
  // opens follow each other closely, and the moved names may differ only in the optional number at
  // the end.
  test::write_file(file, std::string(3000, '1'));
  open();
  test::write_file(file, std::string(3000, '2'));
  open();
  auto asides = moved_aside();
  ASSERT_EQ(asides.size(), 2u);
  std::vector<std::string> contents = {test::read_file(asides[0]), test::read_file(asides[1])};
  // Sorted by content, because the order of the names need not be the order of the moves.
  std::sort(contents.begin(), contents.end());
  EXPECT_TRUE(contents[0] == std::string(3000, '1'));
  EXPECT_TRUE(contents[1] == std::string(3000, '2'));
}

TEST_F(SqliteStoreTest, FailedWriteIsLoggedWithItsKeyAndKeptForThisRun) {
  auto store = open();
  // Written before the lock is taken, so this 1 is on disk and is what the last part of the test
  // finds.
  store->set_int("Gems", 1);
  // Another connection holds the write lock, so every change fails as it would on a full disk
  // (the file's own triggers never run, so they cannot stand in for the fault).
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and block
  // nothing yet.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->set_int("Gold", 7);
  store->set_string("Gems", "lots");
  EXPECT_EQ(log.count(LogLevel::Error), 2);
  EXPECT_TRUE(log.contains("'Gold'"));
  EXPECT_TRUE(log.contains("'Gems'"));
  EXPECT_TRUE(log.contains("database is locked"));
  // The file refused both writes, but the running store answers with the new values.
  EXPECT_EQ(store->get_int("Gold"), 7);
  EXPECT_EQ(store->get_string("Gems"), "lots");

  log.clear_captured();
  store->remove("Gems");
  store->remove_all();
  EXPECT_EQ(log.count(LogLevel::Error), 2);
  EXPECT_TRUE(log.contains("'Gems'"));
  // Removals act the same way: the running store forgets the key although the file could not be
  // changed.
  EXPECT_FALSE(store->has("Gold"));

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  log.clear_captured();
  // Works without opening the store again, and does not bring the failed changes along.
  store->set_int("Armor", 2);
  EXPECT_EQ(log.count(LogLevel::Error), 0) << "writes work again once the fault is gone";
  store.reset();

  auto after = open();
  EXPECT_FALSE(after->has("Gold"));
  // The change to "lots" and both removals failed, so the file still holds the 1 from before the
  // lock, plus Armor.
  EXPECT_EQ(after->get_int("Gems"), 1);
  EXPECT_EQ(after->get_int("Armor"), 2);
}

TEST_F(SqliteStoreTest, FallsBackToMemoryWhenNoFileCanBeMade) {
  // A plain file under this name makes it impossible to create the parent folder of the first
  // case. The other two paths, an empty one and one ending in a separator, have no file name at
  // all.
  test::write_file(dir / "blocker", "a file where the folder should be");
  const std::pair<fs::path, std::string> cases[] = {
      {dir / "blocker" / "prefs.sqlite3", (dir / "blocker").string()},
      {"", "names no file"},
      {dir.path() / "", "names no file"},
  };
  for (const auto& [path, complaint] : cases) {
    log.clear_captured();
    auto store = open_sqlite_store(path, log);
    // The cast tells the memory fallback from a file store, which would pass the set and get below
    // just as well.
    EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr) << path;
    EXPECT_TRUE(log.contains(complaint)) << path;
    EXPECT_TRUE(log.contains("will not be saved")) << path;
    store->set_int("Gold", 3);
    EXPECT_EQ(store->get_int("Gold"), 3);
  }
  EXPECT_EQ(test::read_file(dir / "blocker"), "a file where the folder should be");
}

TEST_F(SqliteStoreTest, AFolderInThePlaceOfTheFileIsLeftAlone) {
  // Makes a folder with the store's own file name. It must not be treated as a damaged file, or
  // its contents would be moved away.
  fs::create_directories(file);
  test::write_file(file / "keep.txt", "kept");
  auto store = open();
  EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
  EXPECT_TRUE(log.contains("is not a file"));
  EXPECT_TRUE(moved_aside().empty());
  EXPECT_EQ(test::read_file(file / "keep.txt"), "kept");
}

TEST_F(SqliteStoreTest, ANameThatLooksLikeAUriIsStillAPlainFile) {
  // The working folder belongs to the whole process, so it is put back on every way out of the
  // test. As a local it is destroyed before the fixture, and so before the temporary folder goes.
  struct RestoreFolder {
    fs::path previous = fs::current_path();
    ~RestoreFolder() { fs::current_path(previous); }
  } restore;
  fs::current_path(dir.path());
  // SQLite would read this relative name as an in-memory database and forget every value.
  const fs::path uri_like = "file:prefs.sqlite3?mode=memory";
  open_sqlite_store(uri_like, log)->set_int("Gold", 4);
  // A second store on the same name: an in-memory database would have vanished with the first one,
  // and this would read 0.
  EXPECT_EQ(open_sqlite_store(uri_like, log)->get_int("Gold"), 4);
  // The part after the question mark belongs to the file name too.
  EXPECT_TRUE(fs::exists(dir / "file:prefs.sqlite3?mode=memory"));
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
