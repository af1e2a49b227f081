// Frame cost of a level: 300 textured, lit meshes in fog at 1280x720, headless on this machine's
// GPU (llvmpipe here), and the same frame with rendering off.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/render/render_create.hpp"

namespace reef::render {
namespace {

// Times one fixed level drawn through the renderer. build_level creates the meshes and textures in
// a given renderer and lists 300 placements; draw_level then submits them all between the start
// and end of a frame. The ids in a Level come from the renderer that built it, so it must be drawn
// with that same one. run_level does this offscreen, with or without colour grading, while the
// last benchmark makes the same calls with rendering off.
struct Level {
  std::vector<MeshId> meshes;
  std::vector<Material> materials;
  std::vector<Mat4> placements;
};

Image checker(uint8_t r, uint8_t g, uint8_t b) {
  Image image{256, 256, 4, {}};
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      // Squares of 32 pixels, eight to a side, alternate between full colour and 160/255 of it.
      // For checker(255, 80, 80) the dim squares are (160, 50, 50), as 80 * 160 / 255 rounds down
      // to 50.
      uint8_t shade = ((x / 32 + y / 32) % 2) ? 255 : 160;
      image.pixels.insert(image.pixels.end(), {uint8_t(r * shade / 255), uint8_t(g * shade / 255),
                                               uint8_t(b * shade / 255), 255});
    }
  return image;
}

// Five shapes and four textures spread over a 20 x 15 grid reaching 75 m ahead into the fog.
Level build_level(Renderer& r) {
  Level level;
  level.meshes = {r.mesh_create(mesh_box()), r.mesh_create(mesh_sphere()), r.mesh_create(mesh_capsule()),
                  r.mesh_create(mesh_cylinder()), r.mesh_create(mesh_cone())};
  const Image textures[] = {checker(255, 80, 80), checker(80, 255, 80), checker(80, 80, 255),
                            checker(255, 255, 80)};
  for (int i = 0; i < 4; ++i) {
    Material m;
    m.texture = r.texture_create(textures[i]);
    m.tiling = {2, 2};
    level.materials.push_back(m);
  }
  // x runs from -25 to 22.5 and z from 4 to 74. The turn depends on both indexes, so neighbours
  // face different ways, yet it is the same in every run.
  for (int z = 0; z < 15; ++z)
    for (int x = 0; x < 20; ++x)
      level.placements.push_back(Mat4::trs({float(x - 10) * 2.5f, -1.0f, 4.0f + float(z) * 5.0f},
                                           Quat::euler(0, float(x * 37 + z * 11), 0), Vec3::one()));
  return level;
}

Camera level_camera(bool graded) {
  Camera c;
  c.position = {0, 1.5f, 0};
  c.rotation = Quat::euler(10, 0, 0);
  // Only the first value differs between the two variants; the tint and the two factors stay the
  // same, so the switch alone separates their timings.
  c.grading = {graded, {1.0f, 0.95f, 0.9f, 1}, 1.1f, 0.9f};
  return c;
}

Environment foggy() {
  Environment e;
  e.fog = {true, {0.55f, 0.6f, 0.65f, 1}, 0.02f};
  return e;
}

void draw_level(Renderer& r, const Level& level, const Camera& camera, const Environment& environment) {
  r.frame_begin(camera, environment);
  // The shape changes with each draw and the material with every third: draws 0 to 2 use material
  // 0, draws 3 to 5 material 1, and draw 12 is back at 0. The pattern repeats after 60 draws, so
  // across 300 each of the 20 pairs is drawn 15 times. Sorting the draws would change what is
  // measured.
  for (size_t i = 0; i < level.placements.size(); ++i)
    r.mesh_draw(level.meshes[i % level.meshes.size()], level.materials[(i / 3) % level.materials.size()],
                level.placements[i]);
  r.frame_end_3d();
  r.frame_present();
}

std::unique_ptr<Renderer> make(RenderMode mode, Log& log) {
  RenderSettings settings;
  settings.mode = mode;
  settings.width = 1280;
  settings.height = 720;
  settings.vsync = false;
  return renderer_create(settings, log);
}

void run_level(benchmark::State& state, bool graded) {
  Log log;
  log.set_stderr(false);
  // Created after the log it is given, and so destroyed before it.
  std::unique_ptr<Renderer> r = make(RenderMode::Headless, log);
  // The renderer may report another mode than the one asked for; timing it would pass off a frame
  // that was not drawn offscreen as a result, so the run ends here.
  if (r->mode() != RenderMode::Headless) {
    state.SkipWithError("no offscreen OpenGL");
    return;
  }
  Level level = build_level(*r);
  Camera camera = level_camera(graded);
  Environment environment = foggy();
  for (auto _ : state) {
    draw_level(*r, level, camera, environment);
    glFinish();  // time the whole frame, not just handing it to the driver
  }
  state.counters["draw_calls"] = r->frame_stats().draw_calls;
  state.counters["meshes"] = r->frame_stats().meshes;
  // kIsRate divides the count by the measured time: 100 iterations in 2 s show as 50.
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LevelFrame_300Meshes_Fog(benchmark::State& state) { run_level(state, false); }
void BM_LevelFrame_300Meshes_Fog_Graded(benchmark::State& state) { run_level(state, true); }

// Has no glFinish, which needs a current GL context that this mode does not promise. What remains
// is the cost of submitting the level to a renderer that draws nothing.
void BM_NoRenderFrame_300Meshes(benchmark::State& state) {
  Log log;
  log.set_stderr(false);
  std::unique_ptr<Renderer> r = make(RenderMode::Off, log);
  Level level = build_level(*r);
  Camera camera = level_camera(false);
  Environment environment = foggy();
  for (auto _ : state) draw_level(*r, level, camera, environment);
  state.counters["draw_calls"] = r->frame_stats().draw_calls;
}

BENCHMARK(BM_LevelFrame_300Meshes_Fog)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelFrame_300Meshes_Fog_Graded)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NoRenderFrame_300Meshes)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace reef::render

BENCHMARK_MAIN();
