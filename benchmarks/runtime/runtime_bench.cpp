// The engine core's costs per frame: dispatch, scheduling, template copies and scene loading.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/scene/scene_manager.hpp"

using namespace reef;

namespace {

// Measures what the runtime core costs by loading it with Ticker, a component whose work is a
// single increment, so nearly all the time belongs to the engine. Each benchmark prepares its own
// quiet runtime before the timed loop, then repeats a frame, a batch of template copies or a scene
// load. The last two read JSON files that bench_assets writes, in which Ticker is named as a
// component type, so its registration below must match those files.
class Ticker : public Component {
 public:
  int ticks = 0;
  float speed = 1;
  void on_update() override { ++ticks; }
  void Tick() { ++ticks; }
  // A million seconds of game time is over 11 days, so the sequence stays suspended for the whole
  // run.
  Sequence later() { co_await wait_seconds(1e6); }
  // Never finishes: each wake counts one tick and suspends again, so the number of live sequences
  // stays constant while frames are timed.
  Sequence every_frame() {
    for (;;) {
      co_await next_frame();
      ++ticks;
    }
  }
};
// These strings are what other code goes by: "speed" is the key in the JSON files and "Tick" the
// name passed to invoke. Rename them together.
REEF_COMPONENT(Ticker) {
  t.field("speed", &Ticker::speed);
  t.op("Tick", &Ticker::Tick);
}

void quiet(Runtime& rt) { rt.log().set_stderr(false); }

void DispatchUpdate(benchmark::State& state) {
  Runtime rt;
  quiet(rt);
  for (int i = 0; i < state.range(0); ++i) rt.create_object("t").add_component<Ticker>();
  // Keeps the work of the first frame after creation out of the timing.
  rt.frame();
  for (auto _ : state) rt.frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DispatchUpdate)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// 10,000 pending delayed calls and 10,000 sequences waiting on game time: what a frame pays to
// find that nothing is due yet.
void SchedulerAdvance(benchmark::State& state) {
  Runtime rt;
  quiet(rt);
  auto& o = rt.create_object("s");
  auto* t = o.add_component<Ticker>();
  t->set_enabled(false);  // only the scheduler's work is measured
  // Due times run from 1000 to 10,999 seconds, all different and far ahead.
  for (int i = 0; i < 10'000; ++i) t->invoke("Tick", 1000.0f + i);
  for (int i = 0; i < 10'000; ++i) t->start_sequence(t->later());
  rt.frame();
  for (auto _ : state) rt.frame();
}
BENCHMARK(SchedulerAdvance)->Unit(benchmark::kMicrosecond);

// The worst case: 10,000 sequences that all wake every frame.
void SchedulerResumeEveryFrame(benchmark::State& state) {
  Runtime rt;
  quiet(rt);
  auto& o = rt.create_object("s");
  auto* t = o.add_component<Ticker>();
  t->set_enabled(false);
  for (int i = 0; i < 10'000; ++i) t->start_sequence(t->every_frame());
  rt.frame();
  for (auto _ : state) rt.frame();
  state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(SchedulerResumeEveryFrame)->Unit(benchmark::kMicrosecond);

// Uses a fixed folder and overwrites its files on each call, so a repeated run starts from the
// same content. Both speeds written, 2 and 3, differ from the default of 1, so the field has to be
// set on load.
std::filesystem::path bench_assets() {
  auto dir = std::filesystem::temp_directory_path() / "reef_runtime_bench";
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "templates");
  std::ofstream(dir / "templates" / "crate.json")
      << R"({"object": {"name": "Crate", "components": [{"type": "Ticker", "speed": 2}]}})";
  std::ofstream(dir / "scenes" / "manifest.json") << R"({"scenes": ["Big"]})";
  std::ofstream big(dir / "scenes" / "Big.json");
  big << R"({"objects": [)";
  // The comma goes before every object but the first, which keeps the array valid JSON. Object 7
  // is named O7 and stands at x = 7.
  for (int i = 0; i < 5000; ++i)
    big << (i ? "," : "") << R"({"name": "O)" << i << R"(", "position": [)" << i
        << R"(, 0, 0], "components": [{"type": "Ticker", "speed": 3}]})";
  big << "]}";
  // The stream big closes as the function returns, so Big.json is complete before a caller can
  // load it.
  return dir;
}

void TemplateCopy1000(benchmark::State& state) {
  Runtime rt;
  quiet(rt);
  auto scenes = std::make_shared<SceneManager>(rt, bench_assets());
  rt.set_service<SceneManager>(scenes);
  TemplateRef crate{"templates/crate.json"};
  std::vector<SceneObject*> made(1000);
  for (auto _ : state) {
    // One iteration is 1000 copies, their destruction and a frame, so a thousandth of the reported
    // time covers a copy's removal as well as its creation.
    for (auto*& m : made) m = instantiate(rt, crate, {1, 2, 3}, Quat::identity());
    for (auto* m : made) rt.destroy(*m);
    rt.frame();
  }
}
BENCHMARK(TemplateCopy1000)->Unit(benchmark::kMillisecond);

void SceneLoad5000(benchmark::State& state) {
  Runtime rt;
  quiet(rt);
  auto scenes = std::make_shared<SceneManager>(rt, bench_assets());
  rt.set_service<SceneManager>(scenes);
  scenes->load_manifest();
  for (auto _ : state) {
    if (!scenes->load_now("Big")) state.SkipWithError("load failed");
  }
}
BENCHMARK(SceneLoad5000)->Unit(benchmark::kMillisecond);

// The floor under the other frame timings: a runtime with no objects added.
void HeadlessEmptyFrame(benchmark::State& state) {
  Runtime rt;
  quiet(rt);
  for (auto _ : state) rt.frame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HeadlessEmptyFrame);

}  // namespace

BENCHMARK_MAIN();
