// The frame cap: empty frames of a whole runtime held to 144 a second (the default when vsync is
// unavailable) over two seconds of wall time. The rate and its distance from the cap are counters;
// a run more than 5 % off is reported as an error.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "platform/render/components/frame_pacing.hpp"
#include "platform/runtime/runtime.hpp"

namespace {

void BM_FrameCapOverTwoSeconds(benchmark::State& state) {
  const double cap = static_cast<double>(state.range(0));
  for (auto _ : state) {
    reef::Runtime rt;
    rt.add_system(std::make_shared<reef::FramePacing>(cap, false));
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    long frames = 0;
    double seconds = 0;
    while (seconds < 2.0) {
      rt.frame();
      ++frames;
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double fps = static_cast<double>(frames) / seconds;
    const double off = 100.0 * std::fabs(fps - cap) / cap;
    state.counters["fps"] = fps;
    state.counters["off_pct"] = off;
    if (off > 5.0) state.SkipWithError("the frame rate is more than 5 % away from the cap");
  }
}
BENCHMARK(BM_FrameCapOverTwoSeconds)
    ->Arg(144)
    ->Arg(60)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
