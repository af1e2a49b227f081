// The command line as one table: every bad value gives one short line naming the flag and what it
// takes, and exit code 2; good values arrive whole. Then the fallbacks of the settings file and the
// data folder, and the lock that keeps a second game off a data folder.
#include "app/options.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "app/assets_folder.hpp"
#include "app/data_folder.hpp"
#include "app/settings.hpp"

using namespace reef;
using namespace reef::app;

namespace {

TEST(Options, EachBadValueIsOneLineNamingTheFlag) {
  // Several rows sit just past an integer width, where a careless conversion would wrap into a
  // legal value. 9223372036854775808 is 2^63, one past the largest signed 64-bit number, and
  // 18446744073709551616 is 2^64, which wraps to 0. 4294967312 is 2^32 + 16 and would become a
  // legal width of 16 in 32 bits. The last row combines good values, some at the top of their
  // range, and must be accepted.
  struct Case {
    std::vector<std::string> args;
    // Matched as a part of the output, so one row can spell out a flag's whole range while the
    // others give only its beginning.
    const char* message;  // empty: accepted
  } cases[] = {
      {{"--frames", "0"}, "--frames takes a whole number from 1 to 1000000000, got \"0\""},
      {{"--frames", "9223372036854775808"}, "--frames takes a whole number"},
      {{"--frames", "18446744073709551616"}, "--frames takes a whole number"},
      {{"--frames", "-5"}, "--frames takes a whole number"},
      {{"--frames", "1e3"}, "--frames takes a whole number"},
      {{"--frames", " 5"}, "--frames takes a whole number"},
      {{"--frames", "banana"}, "--frames takes a whole number"},
      {{"--seconds", "nan"}, "--seconds takes a number above 0 and at most 10000000, got \"nan\""},
      {{"--seconds", "inf"}, "--seconds takes a number above 0"},
      {{"--seconds", "1e400"}, "--seconds takes a number above 0"},
      {{"--seconds", "0"}, "--seconds takes a number above 0"},
      {{"--seconds", "-1"}, "--seconds takes a number above 0"},
      {{"--seconds", "2s"}, "--seconds takes a number above 0"},
      {{"--seconds", "0x10"}, "--seconds takes a number above 0"},
      {{"--screenshot-every", "nan"}, "--screenshot-every takes a number above 0"},
      {{"--resolution", "1280x720junk"}, "--resolution takes WIDTHxHEIGHT, each from 16 to 16384"},
      {{"--resolution", "16x16x16"}, "--resolution takes WIDTHxHEIGHT"},
      {{"--resolution", "4294967312x720"}, "--resolution takes WIDTHxHEIGHT"},
      {{"--resolution", "15x720"}, "--resolution takes WIDTHxHEIGHT"},
      {{"--resolution", "x720"}, "--resolution takes WIDTHxHEIGHT"},
      {{"--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615, got \"-1\""},
      {{"--seed", "18446744073709551616"}, "--seed takes a whole number"},
      {{"--log-level", "loud"}, "--log-level takes debug, info, warn, error or off"},
      {{"--config", "/nonexistent/game.toml"}, "--config takes an existing settings file"},
      {{"--frames", std::string(500, '9')}, "got \"9999999999999999999999999999999999999...\""},
      {{"--bogus"}, "(see --help)"},
      {{"--frames"}, "(see --help)"},
      {{"--frames", "1000000000", "--seconds", "0.25", "--seed", "18446744073709551615", "--resolution",
        "320x180", "--screenshot-every", "1e-3", "--log-level", "warn"},
       ""},
  };
  for (auto& c : cases) {
    // Fresh options for each row, so nothing parsed earlier can carry over.
    Options o;
    std::string message;
    std::optional<int> code = parse_options(c.args, o, message);
    // Labels a failure with the flag and at most 30 characters of its value, because one row
    // passes 500 digits. Rows with a lone flag have no second argument to show.
    const std::string shown = c.args.front() + (c.args.size() > 1 ? " " + c.args[1].substr(0, 30) : "");
    if (*c.message == '\0') {
      // No exit code means that the program should go on and start.
      EXPECT_FALSE(code) << shown << ": " << message;
      continue;
    }
    EXPECT_EQ(code, 2) << shown;
    EXPECT_NE(message.find(c.message), std::string::npos) << shown << "\ngot: " << message;
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(message.rfind("reefstrike: ", 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    // The 500-digit row is the one that needs this bound: the quoted value has to be shortened.
    EXPECT_LT(message.size(), 200u) << shown;
  }
}

TEST(Options, GoodValuesArriveWhole) {
  Options o;
  std::string message;
  // The config path must name a real file here, since --config refuses a missing one.
  ASSERT_FALSE(
      parse_options({"--frames", "600", "--seconds", "2.5", "--seed", "18446744073709551615", "--resolution",
                     "320x180", "--screenshot-every", "0.5", "--config", REEF_DEFAULT_CONFIG},
                    o, message));
  EXPECT_EQ(o.frames, 600);
  // 2.5 and 0.5 are exact in binary, so comparing them with plain equality is sound.
  EXPECT_EQ(o.seconds, 2.5);
  // 2^64 - 1, the largest seed; passing through a signed or floating type on the way would change
  // it.
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.width, 320);
  EXPECT_EQ(o.height, 180);
  EXPECT_EQ(o.screenshot_every, 0.5);
  EXPECT_TRUE(o.config_given);
  // Help also ends the run, but with code 0, and its text comes back through the same message
  // string.
  EXPECT_EQ(parse_options({"--help"}, o, message), 0);
  EXPECT_NE(message.find("--frames"), std::string::npos);
}

TEST(Options, AMissingDefaultSettingsFileFallsBackToDefaultsThatWorkFromTheProjectFolder) {
  Options o;
  // The folder is two steps above the settings file: root/config/game.toml gives root.
  EXPECT_EQ(resolve_assets_folder(o), std::filesystem::path(REEF_DEFAULT_CONFIG).parent_path().parent_path());
  o.config = "/nonexistent/config/game.toml";
  EXPECT_EQ(resolve_assets_folder(o), "assets");
  Log log;
  log.set_capture(true);
  log.set_stderr(false);
  // A missing settings file costs one warning, not an error, and leaves the defaults in place.
  Settings s = load_settings(o.config, log);
  EXPECT_EQ(s.window_width, Settings{}.window_width);
  EXPECT_EQ(log.count(LogLevel::Warn), 1);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST(Options, SettingsOutsideTheirRangesFallBackOneLineEach) {
  Log log;
  log.set_capture(true);
  log.set_stderr(false);
  // Five bad values, each wrong in its own way. nan fails every ordered comparison, so a check
  // written as "below the minimum or above the maximum" would let it through. 1e-300 is positive,
  // so testing for above 0 is not enough. 9e66 fits no integer type and must be range-checked
  // before it is converted.
  Settings s = parse_settings(
      "[time]\nfixed_delta_time = nan\nmaximum_delta_time = -1.0\nheadless_frame_time = 1e-300\n"
      "[window]\nwidth = 9e66\nheight = 8\n",
      "odd.toml", log);
  const Settings defaults;
  EXPECT_EQ(s.fixed_delta_time, defaults.fixed_delta_time);
  EXPECT_EQ(s.maximum_delta_time, defaults.maximum_delta_time);
  EXPECT_EQ(s.headless_frame_time, defaults.headless_frame_time);
  EXPECT_EQ(s.window_width, defaults.window_width);
  EXPECT_EQ(s.window_height, defaults.window_height);
  // One error for each of the five values: a bad one does not stop the others from being checked.
  EXPECT_EQ(log.count(LogLevel::Error), 5);
  EXPECT_TRUE(log.contains("odd.toml: time.fixed_delta_time must be from 0.001 to 1"));
}

struct DataFolderTest : ::testing::Test {
  DataFolderTest() {
    log.set_capture(true);
    log.set_stderr(false);
  }
  // The process id keeps test processes that run at the same time out of each other's folders.
  std::filesystem::path scratch =
      std::filesystem::path(::testing::TempDir()) / ("reef-data-" + std::to_string(getpid()));
  Log log;
  void SetUp() override { std::filesystem::create_directories(scratch); }
  // Runs after the test body has ended, so the DataFolder objects local to it are already
  // destroyed.
  void TearDown() override { std::filesystem::remove_all(scratch); }
};

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsRefusedOnlyWhenNamed) {
  // A regular file stands where a parent folder would be needed, so creating "data" below it fails
  // whatever the user's permissions. The temporary stream closes at the end of this statement.
  std::ofstream(scratch / "file") << "x";
  const std::string impossible = (scratch / "file" / "data").string();
  DataFolder named = DataFolder::open(impossible, log);
  EXPECT_FALSE(named.usable());
  EXPECT_NE(named.refusal().find("--data-dir " + impossible + " cannot be used"), std::string::npos)
      << named.refusal();

  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the text getenv returned; afterwards the old pointer is
  // tested only for null.
  const std::string kept = old ? old : "";
  setenv("XDG_DATA_HOME", (scratch / "file").c_str(), 1);
  DataFolder fallback = DataFolder::open("", log);
  // Restored before the checks, so that a failure cannot leave the changed variable to later tests
  // in this process.
  old ? setenv("XDG_DATA_HOME", kept.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  EXPECT_FALSE(fallback.usable());
  // Nobody named this folder, so the game may still run: no refusal, just a log line saying that
  // the data stays in memory.
  EXPECT_TRUE(fallback.refusal().empty());
  EXPECT_TRUE(log.contains("kept in memory this run"));
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(DataFolderTest, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstEnds) {
  const std::string dir = (scratch / "data").string();
  // Held by pointer so that the first game can be ended in the middle of the test.
  auto first = std::make_unique<DataFolder>(DataFolder::open(dir, log));
  ASSERT_TRUE(first->usable());
  ASSERT_TRUE(first->refusal().empty());
  DataFolder second = DataFolder::open(dir, log);
  EXPECT_NE(second.refusal().find("another game is running on the data folder " + dir), std::string::npos)
      << second.refusal();
  // Destroying the first folder object releases the lock; the third open depends on it.
  first.reset();
  DataFolder third = DataFolder::open(dir, log);
  EXPECT_TRUE(third.usable());
  EXPECT_TRUE(third.refusal().empty());
}

}  // namespace
