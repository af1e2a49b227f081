// The resident memory of whole runs of the program: three seconds of the showcase scene drawn
// offscreen (goal: under 250 MB), and the same run without drawing for comparison. Reported as the
// counter resident_MB (the child's peak resident set); the time is the run's wall time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Peak resident set of one run in MB, or -1 when it did not run to a clean exit.
double run_peak_mb(std::vector<std::string> args) {
  const auto data =
      std::filesystem::temp_directory_path() / ("reef-memory-bench-" + std::to_string(getpid()));
  args.insert(args.begin(), REEF_GAME);
  for (const char* a : {"--headless", "--scene", "Showcase", "--seconds", "3", "--log-level", "error"})
    args.emplace_back(a);
  args.emplace_back("--data-dir");
  args.push_back(data.string());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = fork();
  if (child == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KB
}

void run_showcase(benchmark::State& state, std::vector<std::string> extra) {
  double peak = 0;
  for (auto _ : state) peak = run_peak_mb(extra);
  if (peak < 0) state.SkipWithError("the program did not run to a clean exit");
  state.counters["resident_MB"] = peak;
}

void BM_ShowcaseRendered3s(benchmark::State& state) { run_showcase(state, {}); }
void BM_ShowcaseNoRender3s(benchmark::State& state) { run_showcase(state, {"--no-render"}); }

BENCHMARK(BM_ShowcaseRendered3s)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowcaseNoRender3s)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
