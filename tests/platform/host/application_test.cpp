// Files the game writes stay inside its data folder; quitting ends the run.
#include "platform/host/application.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/kit/test_game.hpp"

using namespace reef;

TEST(Application, WritesInsideTheDataFolderOnlyAndQuits) {
  reef::testing::TestGame game;
  const std::filesystem::path& dir = game.data_folder();
  Application& app = *application(game.rt());
  const uint8_t bytes[] = {'h', 'i'};
  EXPECT_TRUE(app.write_file("shots/a.txt", bytes));
  std::ifstream in(dir / "shots" / "a.txt");
  std::string text;
  in >> text;
  EXPECT_EQ(text, "hi");
  // The third path starts with an ordinary folder but climbs two levels, so it ends outside; the
  // empty one names no file.
  for (const char* bad : {"../escape.txt", "/tmp/abs.txt", "a/../../b.txt", ""}) {
    EXPECT_FALSE(app.write_file(bad, bytes)) << bad;
  }
  // A refusal must also leave nothing on disk, which the return value alone would not show.
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape.txt"));
  EXPECT_EQ(app.screen_width(), 1280);
  app.quit();
  // Quitting comes before the first frame, so none of the five may run and the count stays 0.
  game.frames(5);
  EXPECT_TRUE(game.rt().quit_requested());
  EXPECT_EQ(game.rt().time().frame_count, 0u);
  std::filesystem::remove_all(dir);
}
