/*
 * Draws small scenes offscreen and checks the pixels, frame counters and log lines that result. A
 * test submits draws inside the fixture's frame helper, which returns the captured picture, and
 * then looks up world points in it through the renderer's own projection. The renderer and one
 * quad mesh are shared by the suite, while the camera's clear colour, the environment and the
 * captured log are reset before each test. Resources a test creates for itself are mostly
 * destroyed before it ends.
 */
#include <stb_image.h>

#include <array>
#include <cmath>

#include "gltf_files.hpp"
#include "headless_fixture.hpp"
#include "platform/render/environment.hpp"

namespace reef::render {
namespace {

using test::near;
using test::pixel;
using test::Rgb;

// Blue is also the clear colour the fixture sets, so a blue pixel usually means that nothing was
// drawn there. Magenta marks a placeholder.
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kMagenta{255, 0, 255},
    kWhite{255, 255, 255};

// Leaving lighting out makes the expected pixel the material's colour itself, unless fog or
// grading is on.
Material unlit(Color color, TextureId texture = {}) {
  Material m;
  m.color = color;
  m.texture = texture;
  m.unlit = true;
  return m;
}

Mat4 at(Vec3 position, Quat rotation = {}, Vec3 size = Vec3::one()) {
  return Mat4::trs(position, rotation, size);
}

class RenderFrame : public test::Headless {
 protected:
  // The base set-up runs first because it checks the renderer. The quad is made once, by whichever
  // test runs first.
  void SetUp() override {
    Headless::SetUp();
    if (!quad_.valid()) quad_ = r().mesh_create(mesh_quad());
  }
  // The picture pixel (rows from the top) under a world point.
  Rgb seen_at(const Image& image, Vec3 world) {
    // Screen Y counts up from the bottom while picture rows count down, so Y 0 is row 119. The
    // projection takes no camera and uses the renderer's, so call this after drawing the frame.
    // The point must be on screen, as nothing here clamps it.
    Vec3 s = r().camera_world_to_screen(world);
    return pixel(image, int(s.x), kHeight - 1 - int(s.y));
  }
  // Static because the renderer outlives each test object; a test must not destroy this mesh.
  static inline MeshId quad_;
};

// An unlit quad fills exactly the rectangle the camera maths predicts, in the top-right quarter for
// a quad up and to the right (left-handed: +X right, +Y up, +Z ahead).
TEST_F(RenderFrame, UnlitQuadCoversItsRectangleAndNothingElse) {
  Image image = frame([&] { r().mesh_draw(quad_, unlit(Color::red()), at({1, 1, 5})); });
  ASSERT_EQ(image.size(), (PixelSize{kWidth, kHeight}));
  // The unit quad centred on (1, 1) spans 0.5 to 1.5 on both axes, so these are its opposite
  // corners.
  Vec3 lo = r().camera_world_to_screen({0.5f, 0.5f, 5}), hi = r().camera_world_to_screen({1.5f, 1.5f, 5});
  ASSERT_GT(lo.x, kWidth / 2.0f);
  ASSERT_GT(lo.y, kHeight / 2.0f);
  int inside = 0, outside = 0;
  for (int row = 0; row < kHeight; ++row)
    for (int x = 0; x < kWidth; ++x) {
      // Pixels are judged by their centres, with the row turned to count from the bottom: row 0
      // has its centre at 119.5.
      float cx = float(x) + 0.5f, cy = float(kHeight - 1 - row) + 0.5f;
      // Pixels within one of an edge are neither in nor out, so rounding along the border cannot
      // fail the test.
      bool in = cx > lo.x + 1 && cx < hi.x - 1 && cy > lo.y + 1 && cy < hi.y - 1;
      bool out = cx < lo.x - 1 || cx > hi.x + 1 || cy < lo.y - 1 || cy > hi.y + 1;
      Rgb c = pixel(image, x, row);
      if (in) {
        ++inside;
        EXPECT_TRUE(near(c, kRed)) << "inside at " << x << "," << row << ": " << c;
      }
      if (out) {
        ++outside;
        EXPECT_TRUE(near(c, kBlue)) << "outside at " << x << "," << row << ": " << c;
      }
    }
  // These floors show that both regions were really sampled, out of 19200 pixels; with none in a
  // region its checks would pass unseen.
  EXPECT_GT(inside, 100);
  EXPECT_GT(outside, 10000);
}

TEST_F(RenderFrame, BackFacesAreCulledAndNearerSurfacesWin) {
  Image turned = frame([&] {
    r().mesh_draw(quad_, unlit(Color::red()), at({0, 0, 5}, Quat::euler(0, 180, 0)));
  });
  EXPECT_TRUE(near(seen_at(turned, {0, 0, 5}), kBlue)) << "a quad facing away is not drawn";

  // Both orders must give the same picture, which shows that depth decides and not submission
  // order.
  for (bool near_first : {true, false}) {
    Image image = frame([&] {
      auto near_quad = [&] { r().mesh_draw(quad_, unlit(Color::red()), at({0, 0, 4})); };
      // At depth 8 this spans -2 to 2, while the near quad's half unit at depth 4 hides only -1 to
      // 1. The point at x 1.5 therefore shows the far quad.
      auto far_quad = [&] { r().mesh_draw(quad_, unlit(Color::green()), at({0, 0, 8}, {}, {4, 4, 1})); };
      if (near_first)
        near_quad(), far_quad();
      else
        far_quad(), near_quad();
    });
    EXPECT_TRUE(near(seen_at(image, {0, 0, 4}), kRed)) << "near drawn first: " << near_first;
    EXPECT_TRUE(near(seen_at(image, {1.5f, 0, 8}), kGreen));
  }
}

TEST_F(RenderFrame, SunLightsTheSideFacingIt) {
  environment.ambient = {0.2f, 0.2f, 0.2f, 1};
  Material lit;
  // Draws a fresh frame for each sun direction and returns the red channel at the quad's centre.
  auto brightness = [&](Vec3 sun_travel) {
    environment.sun.direction = sun_travel;
    return seen_at(frame([&] { r().mesh_draw(quad_, lit, at({0, 0, 5})); }), {0, 0, 5}).r;
  };
  // The quad faces the camera (-Z): light travelling +Z hits its front.
  EXPECT_GE(brightness({0, 0, 1}), 250);
  // The sun adds nothing from behind, leaving 0.2 * 255 = 51.
  EXPECT_NEAR(brightness({0, 0, -1}), 51, 3) << "lit from behind: ambient only";
  // At 45 degrees the sun adds cos 45 = 0.7071 of its strength: 51 + 180 is about 231. The
  // direction (1, 0, 1) is longer than 1, so it has to be normalized for this to hold.
  EXPECT_NEAR(brightness({1, 0, 1}), 0.2 * 255 + 0.7071 * 255, 4);
}

// Exponential-squared fog: a far quad turns toward the fog colour by the documented amount, a near
// one barely changes, and fog off leaves both as they are.
TEST_F(RenderFrame, FogTintsFarObjectsByDistance) {
  environment.fog = {true, {0.5f, 0.5f, 0.5f, 1}, 0.02f};
  auto draw = [&] {
    r().mesh_draw(quad_, unlit(Color::white()), at({0, 0, 50}, {}, {10, 10, 1}));
    // Placed to the left so that it does not cover the centre, where the far quad is sampled.
    r().mesh_draw(quad_, unlit(Color::white()), at({-0.9f, 0, 2}, {}, {0.2f, 0.2f, 1}));
  };
  Image fogged = frame(draw);
  float visibility = fog_visibility(environment.fog, 50);
  // White mixed with 0.5 grey is v + 0.5 * (1 - v) = 0.5 + 0.5 * v; a visibility of 0.5 would give
  // 191.
  int expected = int(std::lround(255 * (0.5f + 0.5f * visibility)));
  Rgb far = seen_at(fogged, {0, 0, 50});
  EXPECT_TRUE(near(far, {expected, expected, expected})) << far << " expected " << expected;
  EXPECT_GE(seen_at(fogged, {-0.9f, 0, 2}).r, 250);
  environment.fog.enabled = false;
  EXPECT_TRUE(near(seen_at(frame(draw), {0, 0, 50}), kWhite));
}

// The colour effect grades the whole picture when on, and is gone again when off.
TEST_F(RenderFrame, ColourGradingChangesThePictureOnlyWhenOn) {
  auto draw = [&] { r().mesh_draw(quad_, unlit(Color::red()), at({0, 0, 5})); };
  // The last two values are contrast and saturation; zero saturation turns the picture grey.
  camera.grading = {true, Color::white(), 1.0f, 0.0f};
  Image grey = frame(draw);
  // Pure red has only red's weight in the luminance: 0.2126 * 255 is 54 after truncation.
  int luma = int(0.2126f * 255);
  EXPECT_TRUE(near(seen_at(grey, {0, 0, 5}), {luma, luma, luma})) << seen_at(grey, {0, 0, 5});
  EXPECT_EQ(r().frame_stats().draw_calls, 2) << "the mesh batch and the grading pass";

  camera.grading = {true, {1, 0.5f, 1, 1}, 2.0f, 1.0f};
  camera.clear_color = {0.5f, 0.75f, 0.5f, 1};
  Image tinted = frame(draw);
  // Contrast 2 keeps 0.5 and takes green from 0.75 to 1.0, then the tint halves it to 0.5. Tinting
  // first would give 0.375 and then 0.25, so this also fixes the order of the two steps.
  EXPECT_TRUE(near(pixel(tinted, 0, 0), {128, 127, 128}, 4))
      << "contrast widens around mid grey, tint halves green: " << pixel(tinted, 0, 0);

  camera.grading.enabled = false;
  // The clear colour from the tinted frame is still set, so ungraded green is 0.75 * 255 = 191.
  Image plain = frame(draw);
  EXPECT_TRUE(near(seen_at(plain, {0, 0, 5}), kRed));
  EXPECT_TRUE(near(pixel(plain, 0, 0), {128, 191, 128}));
  EXPECT_EQ(r().frame_stats().draw_calls, 1);
}

TEST_F(RenderFrame, LineRendererDrawsItsColourAcrossItsWidth) {
  // A width of 0.3 reaches 0.15 to each side, so y 0.1 is on the line and y 0.3 is off it.
  Image image = frame([&] { r().line_draw({{-1, 0, 5}, {1, 0, 5}, 0.3f, Color::green()}); });
  EXPECT_TRUE(near(seen_at(image, {0, 0, 5}), kGreen));
  EXPECT_TRUE(near(seen_at(image, {0.9f, 0.1f, 5}), kGreen));
  EXPECT_TRUE(near(seen_at(image, {0, 0.3f, 5}), kBlue)) << "beyond half the width";
  EXPECT_TRUE(near(seen_at(image, {1.2f, 0, 5}), kBlue)) << "beyond its end";
  EXPECT_EQ(r().frame_stats().lines, 1);
}

// Texture placement: the picture's top-left is the quad's top-left, and offset/tiling move it.
TEST_F(RenderFrame, TextureTilingAndOffsetPlaceTheMainTexture) {
  // Top-left red, top-right green, bottom-left blue, bottom-right white.
  Image quarters{2, 2, 4, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
  // The quarter points sampled below are the texel centres of this 2 x 2 picture, where blending
  // between neighbours is least.
  TextureId texture = r().texture_create(quarters);
  EXPECT_EQ(r().texture_size(texture), (PixelSize{2, 2}));
  EXPECT_NE(r().texture_gl_name(texture), 0u);
  Material m = unlit(Color::white(), texture);
  // The quad spans -1..1 in X and Y; UV (u, v) sits at world (2u - 1, 1 - 2v).
  auto seen_at_uv = [&](const Image& image, float u, float v) {
    return seen_at(image, {2 * u - 1, 1 - 2 * v, 3});
  };
  auto draw = [&](const Material& material) {
    return frame([&] { r().mesh_draw(quad_, material, at({0, 0, 3}, {}, {2, 2, 1})); });
  };
  Image plain = draw(m);
  EXPECT_TRUE(near(seen_at_uv(plain, 0.25f, 0.25f), kRed, 12)) << seen_at_uv(plain, 0.25f, 0.25f);
  EXPECT_TRUE(near(seen_at_uv(plain, 0.75f, 0.25f), kGreen, 12)) << seen_at_uv(plain, 0.75f, 0.25f);
  EXPECT_TRUE(near(seen_at_uv(plain, 0.25f, 0.75f), kBlue, 12)) << seen_at_uv(plain, 0.25f, 0.75f);
  EXPECT_TRUE(near(seen_at_uv(plain, 0.75f, 0.75f), kWhite, 12)) << seen_at_uv(plain, 0.75f, 0.75f);

  // u 0.25 now reads 0.75, which is green; u 0.75 reads 1.25 and wraps round to 0.25, red, so the
  // texture has to repeat.
  m.offset = {0.5f, 0};
  Image shifted = draw(m);
  EXPECT_TRUE(near(seen_at_uv(shifted, 0.25f, 0.25f), kGreen, 12)) << seen_at_uv(shifted, 0.25f, 0.25f);
  EXPECT_TRUE(near(seen_at_uv(shifted, 0.75f, 0.25f), kRed, 12)) << seen_at_uv(shifted, 0.75f, 0.25f);

  m.offset = {};
  // u 0.625 reads 1.25, wrapping to 0.25, red; u 0.875 reads 1.75, wrapping to 0.75, green.
  m.tiling = {2, 1};  // two copies side by side: the right half starts red again
  Image tiled = draw(m);
  EXPECT_TRUE(near(seen_at_uv(tiled, 0.125f, 0.25f), kRed, 12)) << seen_at_uv(tiled, 0.125f, 0.25f);
  EXPECT_TRUE(near(seen_at_uv(tiled, 0.625f, 0.25f), kRed, 12)) << seen_at_uv(tiled, 0.625f, 0.25f);
  EXPECT_TRUE(near(seen_at_uv(tiled, 0.875f, 0.25f), kGreen, 12)) << seen_at_uv(tiled, 0.875f, 0.25f);

  r().texture_destroy(texture);
  EXPECT_EQ(r().texture_size(texture), (PixelSize{}));
  // The material still holds the old id; the draw goes ahead with the placeholder instead of being
  // dropped.
  Image destroyed = draw(unlit(Color::white(), texture));
  EXPECT_TRUE(near(seen_at_uv(destroyed, 0.5f, 0.5f), kMagenta)) << "a destroyed texture shows up";
}

TEST_F(RenderFrame, MissingTextureIsMagentaWithAnErrorLineNamingIt) {
  TextureId t = r().texture_load("/no/such/folder/bricks.png");
  EXPECT_EQ(t, r().texture_placeholder());
  EXPECT_TRUE(log().contains("/no/such/folder/bricks.png"));
  // One failed load logs exactly one error; drawing with the placeholder comes later and is not
  // part of this count.
  EXPECT_EQ(log().count(LogLevel::Error), 1);
  Image image = frame([&] { r().mesh_draw(quad_, unlit(Color::white(), t), at({0, 0, 5})); });
  EXPECT_TRUE(near(seen_at(image, {0, 0, 5}), kMagenta));
}

TEST_F(RenderFrame, DownloadedBytesAreDecodedOnlyWhenPngOrJpegWithinTheCap) {
  Image green{3, 5, 4, {}};
  for (int i = 0; i < 15; ++i) green.pixels.insert(green.pixels.end(), {0, 255, 0, 255});
  std::vector<uint8_t> png = png_encode(green);
  TextureId ok = r().texture_from_bytes(png, "https://cdn.example/avatar.png");
  EXPECT_NE(ok, r().texture_placeholder());
  EXPECT_EQ(r().texture_size(ok), (PixelSize{3, 5}));
  r().texture_destroy(ok);

  // Starts like a GIF, so it is refused for its format, while the padded PNG is refused for its
  // size.
  const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
  std::vector<uint8_t> huge = png;
  huge.resize((8u << 20) + 1);  // a real PNG header, padded past the 8 MiB default cap
  for (const auto& bytes : {gif, huge}) {
    // The log is cleared on each pass so that the count of 1 belongs to these bytes alone.
    log().clear_captured();
    EXPECT_EQ(r().texture_from_bytes(bytes, "https://cdn.example/x?token=SECRET"), r().texture_placeholder());
    EXPECT_EQ(log().count(LogLevel::Error), 1);
    EXPECT_TRUE(log().contains("https://cdn.example/x"));
    // The address is logged without its query string, which can carry credentials.
    EXPECT_FALSE(log().contains("SECRET"));
  }
}

// The capture is the frame as the player sees it: W x H, RGB, rows top-down, and its PNG decodes
// back to the same pixels.
TEST_F(RenderFrame, CaptureEncodesAsAPngOfTheFrameSize) {
  Image image = frame([&] { r().mesh_draw(quad_, unlit(Color::red()), at({0, 1, 5})); });
  ASSERT_EQ(image.channels, 3);
  EXPECT_TRUE(near(pixel(image, kWidth / 2, kHeight / 2 - 20), kRed)) << "up the world is up the picture";
  std::vector<uint8_t> png = png_encode(image);
  int w = 0, h = 0, comp = 0;
  // Asking for 0 channels keeps the file's own count, so comp shows that the PNG was stored as
  // RGB. The returned buffer belongs to stb_image and has to be freed through it.
  uint8_t* decoded = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &comp, 0);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  EXPECT_EQ(comp, 3);
  EXPECT_EQ(std::vector<uint8_t>(decoded, decoded + w * h * 3), image.pixels);
  stbi_image_free(decoded);

  r().capture_request();
  r().frame_present();  // no 3D frame drawn: the request waits
  EXPECT_FALSE(r().capture_take());
  // The helper makes a request of its own and takes the picture; the request still waiting from
  // above must not leave a second one behind.
  EXPECT_TRUE(frame([] {}).width == kWidth);
  EXPECT_FALSE(r().capture_take()) << "a capture is handed out once";
}

// Draws sort into one instanced call per mesh and texture, however they were interleaved.
TEST_F(RenderFrame, DrawsAreBatchedByMeshAndMaterial) {
  MeshId box = r().mesh_create(mesh_box());
  TextureId white = r().texture_create(Image{1, 1, 4, {255, 255, 255, 255}});
  frame([&] {
    for (int i = 0; i < 30; ++i) {
      // Colour differs from draw to draw without splitting a batch, because it travels with each
      // instance. i % 2 picks the mesh and i % 3 the texture, so all four pairs occur.
      Material m = unlit(Color{float(i) / 30, 1, 1, 1}, i % 3 == 0 ? white : TextureId{});
      r().mesh_draw(i % 2 ? box : quad_, m,
                    at({float(i % 6) - 3, float(i / 6) - 2, 10}, {}, {0.5f, 0.5f, 0.5f}));
    }
  });
  FrameStats stats = r().frame_stats();
  EXPECT_EQ(stats.meshes, 30);
  EXPECT_EQ(stats.draw_calls, 4) << "two meshes times two textures";
  r().mesh_destroy(box);
  r().texture_destroy(white);
}

TEST_F(RenderFrame, DestroyedMeshesAreSkippedAndTheirIdsStayInvalid) {
  MeshId box = r().mesh_create(mesh_box());
  ASSERT_TRUE(r().mesh_valid(box));
  r().mesh_destroy(box);
  EXPECT_FALSE(r().mesh_valid(box));
  // The new mesh may take the freed slot, yet the old id must neither equal the new one nor become
  // valid again.
  MeshId reused = r().mesh_create(mesh_box());
  EXPECT_NE(reused, box) << "a reused slot gets a new generation";
  EXPECT_FALSE(r().mesh_valid(box));
  Image image = frame([&] { r().mesh_draw(box, unlit(Color::red()), at({0, 0, 5})); });
  // A draw with a stale id is counted and skipped, leaving the clear colour.
  EXPECT_EQ(r().frame_stats().invalid_draws, 1);
  EXPECT_TRUE(near(seen_at(image, {0, 0, 5}), kBlue));
  r().mesh_destroy(reused);

  log().clear_captured();
  MeshData broken = mesh_quad();
  // Index 99 names no vertex of the quad, and the extra entry also leaves an incomplete triangle.
  broken.indices.push_back(99);
  EXPECT_FALSE(r().mesh_create(broken).valid());
  EXPECT_EQ(log().count(LogLevel::Error), 1);
}

TEST_F(RenderFrame, GltfModelsDrawWithTheirBaseColourAndBadOnesAsMagentaCubes) {
  reef::testing::TempDir folder;
  test::GltfQuad quad;
  quad.node = R"("translation": [0.5, -0.5, 0])";  // glTF x 0.5..1.5 lands on x -1.5..-0.5 here
  ModelId model = r().model_load(test::write_gltf_quad(folder, quad));
  ASSERT_NE(model, r().model_placeholder());
  ASSERT_EQ(r().model_parts(model).size(), 1u);
  // model_draw has no unlit switch, so full ambient light with the sun at zero makes the base
  // colour show unshaded.
  environment.ambient = Color::white();
  environment.sun.intensity = 0;
  // The quad's front is glTF's +Z, which stays +Z here: look at it from ahead, facing back.
  camera.position = {0, 0, 4};
  // Half a turn about Y makes the camera at z 4 look back along -Z at the model's front.
  camera.rotation = Quat::euler(0, 180, 0);
  Image image = frame([&] { r().model_draw(model, Mat4::identity(), Color::white()); });
  EXPECT_TRUE(near(seen_at(image, {-1, 0, 0}), kGreen)) << seen_at(image, {-1, 0, 0});
  // This is where the quad would appear if X were not flipped on loading.
  EXPECT_TRUE(near(seen_at(image, {1, 0, 0}), kBlue)) << "mirrored onto the wrong side";
  r().model_destroy(model);
  EXPECT_TRUE(r().model_parts(model).empty());

  log().clear_captured();
  ModelId bad = r().model_load(folder.file("missing.gltf"));
  EXPECT_EQ(bad, r().model_placeholder());
  EXPECT_TRUE(log().contains(folder.file("missing.gltf")));
  // Undoes the move made for the first model. A new Camera also drops the blue clear colour from
  // the set-up, so it is set again.
  camera = Camera{};
  camera.clear_color = {0, 0, 1, 1};
  Image cube = frame([&] { r().model_draw(bad, at({0, 0, 4}), Color::white()); });
  // The placeholder cube is centred at z 4, and its near face is half a unit closer, at 3.5.
  EXPECT_TRUE(near(seen_at(cube, {0, 0, 3.5f}), kMagenta));
}

}  // namespace
}  // namespace reef::render
