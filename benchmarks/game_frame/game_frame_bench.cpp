// Whole frames as the program draws them, offscreen at 1280x720 on this machine's renderer: a level
// of 300 textured meshes in fog under a head-up display of 60 widgets, and a menu of 200 widgets.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/engine/engine_wiring.hpp"
#include "platform/render/components/camera.hpp"
#include "platform/render/components/light.hpp"
#include "platform/render/components/mesh_renderer.hpp"
#include "platform/render/components/render_system.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/draw/widget_painter.hpp"
#include "platform/ui/widgets/canvas.hpp"
#include "platform/ui/widgets/image.hpp"
#include "platform/ui/widgets/text.hpp"
#include "platform/ui/widgets/ui_rect.hpp"

using namespace reef;

namespace {

// Times whole frames of a fully wired engine, scene update and drawing together. Each benchmark
// builds a Frame for one render mode, fills its runtime with a level, a head-up display or both,
// and hands it to run, which lets three frames pass before timing starts. The scene has to be
// complete before run is called, since nothing is added later. The variant with RenderMode::Off
// builds the same scene as LevelWithHud.
const std::string kAssets = REEF_SOURCE_DIR "/assets";

// The program's engine, wired as a headless run wires it; with RenderMode::Off every system still
// runs, only nothing is drawn.
struct Frame {
  Runtime rt;
  // Declared after rt, so it is destroyed first, while the runtime it was wired to still exists.
  Engine engine;

  explicit Frame(render::RenderMode mode) {
    rt.log().set_stderr(false);
    EngineSetup setup;
    setup.assets = kAssets;
    setup.render.mode = mode;
    // Keeps a display's refresh rate from setting the frame time.
    setup.render.vsync = false;
    engine = wire_engine(rt, setup);
  }

  void level(int meshes) {
    auto& cam = rt.create_object("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 12, -30});
    cam.transform().set_euler_angles({20, 0, 0});
    cam.add_component<Camera>();
    rt.create_object("Sun").add_component<Light>();
    render_environment(rt).fog = true;
    render_environment(rt).fog_density = 0.02f;
    const char* shapes[] = {"box", "sphere", "cylinder", "cone", "capsule"};
    const char* textures[] = {"textures/sand.png", "textures/grass.png", "textures/checker.png",
                              "textures/button.png"};
    // Rows of 20 meshes, 3 units apart both ways: mesh 0 stands at x -30, z 0, and mesh 299
    // (column 19, row 14) at x 27, z 42.
    for (int i = 0; i < meshes; ++i) {
      auto& o = rt.create_object("M");
      o.transform().set_position({static_cast<float>(i % 20) * 3 - 30, 0, static_cast<float>(i / 20) * 3});
      auto* m = o.add_component<MeshRenderer>();
      // 5 and 4 share no factor, so 20 meshes in a row show all 20 pairs of shape and texture;
      // with 20 columns, each column keeps one pair through all its rows.
      m->mesh = shapes[i % 5];
      m->set_texture(textures[i % 4]);
    }
  }

  void hud(int widgets_count) {
    auto& canvas = rt.create_object("Canvas");
    canvas.add_component<Canvas>();
    for (int i = 0; i < widgets_count; ++i) {
      auto& w = rt.create_object("W", &canvas);
      auto* r = w.add_component<UiRect>();
      r->anchor_min = r->anchor_max = {0, 0};
      r->pivot = {0, 0};
      // Ten columns 120 apart and rows 34 apart. Widget 199 gets offset (1100, 666) and, at 110 by
      // 30, ends at (1210, 696), so 200 widgets still fit 1280 by 720.
      r->offset = {static_cast<float>(i % 10) * 120 + 20, static_cast<float>(i / 10) * 34 + 20};
      r->size = {110, 30};
      if (i % 2) {
        auto* img = w.add_component<Image>();
        img->sprite.texture.path = "textures/button.png";
        img->fill_method = FillMethod::Horizontal;
        img->set_fill_amount(0.75f);
      } else {
        // Only even i come here, so i % 4 is 2 (Latin) or 0 (Chinese): of 60 widgets, 30 are
        // images and 15 show each text.
        w.add_component<Text>()->text = i % 4 ? "Gold 1250" : "关卡 金币不足";
      }
    }
  }
};

void run(benchmark::State& state, Frame& f) {
  f.rt.run_frames(3);  // atlas and textures built
  for (auto _ : state) f.rt.frame();
  // Read after the loop, so both counters describe a single frame, not a sum over the run.
  state.counters["draw_calls_3d"] = f.engine.render->renderer().frame_stats().draw_calls;
  state.counters["draw_calls_ui"] = f.engine.widgets->painter().stats().last_draw_calls;
}

void LevelWithHud(benchmark::State& state) {
  Frame f(render::RenderMode::Headless);
  f.level(300);
  f.hud(60);
  run(state, f);
}
// Wall time, because waiting on the renderer would not show in this thread's CPU time.
BENCHMARK(LevelWithHud)->Unit(benchmark::kMillisecond)->UseRealTime();

void Menu200Widgets(benchmark::State& state) {
  Frame f(render::RenderMode::Headless);
  f.hud(200);
  run(state, f);
}
BENCHMARK(Menu200Widgets)->Unit(benchmark::kMillisecond)->UseRealTime();

void LevelWithHudNoRender(benchmark::State& state) {
  Frame f(render::RenderMode::Off);
  f.level(300);
  f.hud(60);
  run(state, f);
}
BENCHMARK(LevelWithHudNoRender)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
