// Screenshots by key: numbered PNG files inside the data folder, drawn by the headless renderer.
#include "bridges/ScreenShot.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/host/application.hpp"
#include "platform/render/components/render_system.hpp"
#include "platform/render/render_create.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;

namespace {

namespace fs = std::filesystem;

// Presses K through injected input and looks at the files that the screenshot component leaves
// behind. The fixture gives the game an Application on a temporary data folder and a headless
// renderer of 160 by 120 before the scene is loaded. Picture n is saved as testscreen-n.png in the
// screenshots folder, and the component's count is the next number to use. The last test leaves
// the renderer out.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "clear_color": [0, 0.5, 1, 1]}]},
  {"name": "ScreenShot", "components": [{"type": "ScreenShot"}]}]})";

struct ScreenShotTest : ::testing::Test {
  reef::testing::TestGame game;
  // One folder per test: ctest runs them side by side.
  fs::path data =
      fs::temp_directory_path() /
      (std::string("reef_screenshot_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());

  void SetUp() override {
    // Files left by an interrupted run would upset the checks that a picture does or does not
    // exist.
    fs::remove_all(data);
    game.rt().set_service<Application>(std::make_shared<Application>(game.rt(), data));
    render::RenderSettings settings;
    settings.mode = render::RenderMode::Headless;
    settings.width = 160;
    settings.height = 120;
    auto render = std::make_shared<RenderSystem>(render::renderer_create(settings, game.log()),
                                                 REEF_SOURCE_DIR "/assets");
    ASSERT_EQ(render->renderer().mode(), render::RenderMode::Headless);
    // Registered twice for two purposes: as a service so that others can find it, and as a system
    // so that it takes part in the frames.
    game.rt().set_service<RenderSystem>(render);
    game.rt().add_system(render);
    ASSERT_TRUE(game.load(kScene));
    game.frames(1);
  }
  void TearDown() override { fs::remove_all(data); }

  // Press and release fall in separate frames. Without the release, a second call would find the
  // key already down and would not count as a new press.
  void press_k() {
    game.input().inject_key(Key::K, true);
    game.frames(1);
    game.input().inject_key(Key::K, false);
    game.frames(1);
  }
  ScreenShot& shooter() { return *game.get<ScreenShot>("ScreenShot"); }
  fs::path file(int n) { return data / "screenshots" / ("testscreen-" + std::to_string(n) + ".png"); }
};

}  // namespace

TEST_F(ScreenShotTest, EachPressSavesTheNextNumberedPictureOfTheWholeScreen) {
  for (int i = 0; i < 3; ++i) press_k();
  // Gives the last capture time to finish before its file is read.
  game.frames(2);
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    render::DecodedImage d = render::image_load(file(n).string(), {});
    ASSERT_TRUE(d.image) << d.error;
    EXPECT_EQ(d.image->width, 160);
    EXPECT_EQ(d.image->height, 120);
    // The middle of the 160 by 120 picture. The clear colour is 0, 0.5, 1, so red should be near 0
    // and blue near 255; the limits leave room for rounding.
    const uint8_t* p = d.image->at(80, 60);
    EXPECT_LT(p[0], 20);  // the camera's clear colour
    EXPECT_GT(p[2], 230);
  }
  EXPECT_FALSE(fs::exists(file(3)));
  // Nothing may be written beside the data folder.
  EXPECT_FALSE(fs::exists(data.parent_path() / "testscreen-0.png"));
  EXPECT_EQ(shooter().count, 3);
  EXPECT_TRUE(game.logged("wAIT dONE"));
  EXPECT_EQ(game.errors(), 0);
}

TEST_F(ScreenShotTest, AFailedWriteKeepsTheNumberAndANewRunStartsFromZero) {
  fs::create_directories(data);
  { std::ofstream(data / "screenshots") << "a file where the folder should be"; }
  // A plain file now has the folder's name, so the picture cannot be saved. The number advances
  // only after a successful write: it stays 0 here, and the next press still saves picture 0.
  press_k();
  game.frames(2);
  EXPECT_EQ(shooter().count, 0);
  EXPECT_GE(game.errors(), 1);
  fs::remove(data / "screenshots");
  press_k();
  game.frames(2);
  EXPECT_TRUE(fs::exists(file(0)));
  EXPECT_EQ(shooter().count, 1);
  // A new run: the component starts counting from 0 again and overwrites the old picture.
  ASSERT_TRUE(game.load(kScene));
  game.frames(1);
  EXPECT_EQ(shooter().count, 0);
  press_k();
  game.frames(2);
  EXPECT_EQ(shooter().count, 1);
  // The second run wrote number 0 again, so two saved pictures leave a single file.
  EXPECT_FALSE(fs::exists(file(1)));
}

TEST(ScreenShot, WithNothingDrawnThereIsNoPictureAndNoFile) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(kScene));
  // The key is held for all three frames. With no renderer there is nothing to capture, so the
  // count must not move.
  game.input().inject_key(Key::K, true);
  game.frames(3);
  EXPECT_TRUE(game.logged("nothing is drawn"));
  EXPECT_EQ(game.get<ScreenShot>("ScreenShot")->count, 0);
}
