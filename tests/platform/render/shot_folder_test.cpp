#include "platform/render/shot_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/log.hpp"
#include "tests/kit/temp_dir.hpp"

namespace reef::render {
namespace {

class ShotFolderTest : public ::testing::Test {
 protected:
  ShotFolderTest() {
    log.set_stderr(false);
    log.set_capture(true);
  }
  Image picture{4, 3, 3, std::vector<uint8_t>(36, 128)};
  reef::testing::TempDir folder;
  Log log;
};

TEST_F(ShotFolderTest, MakesTheFolderAndNumbersFromOne) {
  ShotFolder shots(folder.file("data/shots/"), log);
  auto first = shots.save(picture);
  auto second = shots.save(picture);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(std::filesystem::path(*first).filename(), "shot-00001.png");
  EXPECT_EQ(std::filesystem::path(*second).filename(), "shot-00002.png");
  DecodedImage back = image_load(*second, {});
  ASSERT_TRUE(back.image) << back.error;
  EXPECT_EQ(back.image->size(), picture.size());
}

// Shots from an earlier run stay: numbering carries on past the highest one there.
TEST_F(ShotFolderTest, NeverOverwritesEarlierShots) {
  folder.write("shot-00003.png", std::string("earlier"));
  folder.write("shot-00001.png", std::string("earlier"));
  folder.write("shot-x.png", std::string("not a shot"));
  folder.write("notes.txt", std::string("not a shot"));
  ShotFolder shots(folder.path().string(), log);
  auto next = shots.save(picture);
  ASSERT_TRUE(next);
  EXPECT_EQ(std::filesystem::path(*next).filename(), "shot-00004.png");
  // Something else writing the next name meanwhile is stepped over too.
  folder.write("shot-00005.png", std::string("someone else"));
  auto after = shots.save(picture);
  ASSERT_TRUE(after);
  EXPECT_EQ(std::filesystem::path(*after).filename(), "shot-00006.png");
  EXPECT_EQ(std::filesystem::file_size(folder.file("shot-00003.png")), 7u);
}

TEST_F(ShotFolderTest, AFolderThatCannotBeMadeIsAnErrorLine) {
  std::string blocker = folder.write("file", std::string("in the way"));
  ShotFolder shots(blocker + "/shots", log);
  EXPECT_FALSE(shots.save(picture));
  EXPECT_TRUE(log.contains(blocker + "/shots"));
  EXPECT_EQ(log.count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace reef::render
