#include "platform/render/source_name.hpp"

#include <gtest/gtest.h>

#include "platform/render/texture_sprite.hpp"

namespace reef::render {
namespace {

TEST(SourceName, DropsWhatCanCarrySecrets) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://cdn.example/avatars/7.png?token=abc&sig=def", "https://cdn.example/avatars/7.png"},
      {"https://player:hunter2@cdn.example/a.png", "https://cdn.example/a.png"},
      {"https://key@cdn.example", "https://cdn.example"},
      {"https://cdn.example/a.png#frag", "https://cdn.example/a.png"},
      {"https://cdn.example/path@with-at/a.png", "https://cdn.example/path@with-at/a.png"},
      {"assets/textures/bricks.png", "assets/textures/bricks.png"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(source_name_for_log(in), out) << in;
}

// Sprite rectangles are in top-down texture pixels, as the 2D painter's UVs are.
TEST(Sprite, UvRectCoversItsPixelsTopDown) {
  Sprite s{{}, {32, 16, 64, 32}, {0.5f, 1.0f}};
  UvRect uv = sprite_uv(s, {256, 128});
  EXPECT_EQ(uv.min, (Vec2{0.125f, 0.125f}));
  EXPECT_EQ(uv.max, (Vec2{0.375f, 0.375f}));
  UvRect none = sprite_uv(s, {});
  EXPECT_EQ(none.max, (Vec2{})) << "an unknown texture gives an empty rectangle, not a division by zero";
}

}  // namespace
}  // namespace reef::render
