// Widgets of a scene drawn over the 3D picture, read back from the captured frame: each shows where
// its rectangle says, in hierarchy order, only while active, with its fill.
#include "platform/ui/draw/widget_painter.hpp"

#include <gtest/gtest.h>

#include "platform/render/components/render_system.hpp"
#include "platform/render/render_create.hpp"
#include "platform/ui/paint/gl_painter.hpp"
#include "platform/ui/widgets/image.hpp"
#include "platform/ui/widgets/memory_pictures.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;

namespace {

struct WidgetPainterTest : ::testing::Test {
  reef::testing::TestGame game{
      REEF_SOURCE_DIR "/assets", {}, {.mode = render::RenderMode::Headless, .width = 160, .height = 120}};

  void SetUp() override { ASSERT_EQ(game.render().renderer().mode(), render::RenderMode::Headless); }

  // The frame after `frames` more frames, as RGB rows top-down.
  render::Image picture(int frames = 2) {
    game.frames(frames);
    game.render().renderer().capture_request();
    game.frames(1);
    auto image = game.render().renderer().capture_take();
    return image ? *image : render::Image{};
  }
  // A pixel by coordinates from the bottom-left, as widgets are placed.
  static Color at(const render::Image& img, int x, int y) {
    const uint8_t* p = img.at(x, img.height - 1 - y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  static bool is_red(Color c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; }
};

// Canvas units are pixels here: the reference size is the picture's.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "clear_color": [0, 0, 1, 1]}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "reference_width": 160, "reference_height": 120}], "children": [
    {"name": "Red", "components": [
      {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "offset": [20, 20], "size": [40, 30]},
      {"type": "Image", "sprite": "textures/white.png", "color": [1, 0, 0, 1]}]},
    {"name": "Half", "components": [
      {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "offset": [80, 20], "size": [60, 30]},
      {"type": "Image", "sprite": "textures/white.png", "color": [1, 0, 0, 1], "fill_method": "Horizontal", "fill_amount": 0.5}]},
    {"name": "Hidden", "active": false, "components": [
      {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "offset": [20, 70], "size": [40, 30]},
      {"type": "Image", "sprite": "textures/white.png", "color": [1, 0, 0, 1]}]}
  ]}
]})";

TEST_F(WidgetPainterTest, ImagesShowInTheirRectanglesWithTheirFillAndOnlyWhileActive) {
  ASSERT_TRUE(game.load(kScene)) << game.log().captured().front().text;
  render::Image img = picture(0);  // the scene's first frame already has its pictures
  ASSERT_EQ(img.width, 160);
  ASSERT_EQ(img.height, 120);
  EXPECT_TRUE(is_red(at(img, 40, 35)));    // inside "Red"
  EXPECT_FALSE(is_red(at(img, 10, 10)));   // outside it: the camera's blue
  EXPECT_TRUE(is_red(at(img, 95, 35)));    // the filled half of "Half"
  EXPECT_FALSE(is_red(at(img, 125, 35)));  // its empty half
  EXPECT_FALSE(is_red(at(img, 40, 85)));   // "Hidden" is inactive

  game.find("Canvas")->find_child("Hidden")->set_active(true);
  img = picture(1);
  EXPECT_TRUE(is_red(at(img, 40, 85)));
  EXPECT_EQ(game.errors(), 0);
}

}  // namespace

namespace {

// Pictures made at run time (downloads) show like files and go blank once released.
TEST_F(WidgetPainterTest, APictureMadeAtRunTimeShowsUntilReleased) {
  ASSERT_TRUE(game.load(kScene));
  auto* red = game.get<Image>("Canvas/Red");
  red->color = Color::white();
  MemoryPicture green{2, 2, {}};
  for (int i = 0; i < 4; ++i) green.rgba.insert(green.rgba.end(), {0, 255, 0, 255});
  red->sprite = memory_pictures(game.rt()).add(green);
  render::Image img = picture();
  Color c = at(img, 40, 35);
  EXPECT_TRUE(c.g > 0.8f && c.r < 0.2f);
  memory_pictures(game.rt()).release(red->sprite);
  img = picture(1);
  c = at(img, 40, 35);
  EXPECT_FALSE(c.g > 0.8f && c.r < 0.2f);
  EXPECT_EQ(game.errors(), 0);
}

}  // namespace
