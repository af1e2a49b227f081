// The save store on a real file: a read is served from memory (target: at most 2 us), a write is
// committed and synced to the disk before it returns, so that it survives a power cut (about 1.2 to
// 1.6 ms on the build machine's disk, against 26 us committed without the sync; writes come on
// purchases and level ends, never per frame).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/store/sqlite/sqlite_store.hpp"

namespace {

// A scratch folder holding one prefs file with the keys a game of ours keeps.
class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "reef-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    log_.set_stderr(false);
    store_ = reef::open_sqlite_store(dir_ / "prefs.sqlite3", log_);
    for (int i = 0; i < 200; ++i) keys_.push_back("Mission" + std::to_string(i) + "Levels");
    for (size_t i = 0; i < keys_.size(); ++i) store_->set_int(keys_[i], static_cast<int>(i));
  }
  ~ScratchStore() {
    store_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  reef::KeyValueStore& store() { return *store_; }
  const std::vector<std::string>& keys() const { return keys_; }

 private:
  std::filesystem::path dir_;
  reef::Log log_;
  std::unique_ptr<reef::KeyValueStore> store_;
  std::vector<std::string> keys_;
};

void StoreRead(benchmark::State& state) {
  ScratchStore scratch;
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scratch.store().get_int(scratch.keys()[next], -1));
    next = (next + 1) % scratch.keys().size();
  }
}
BENCHMARK(StoreRead);

void StoreCommittedWrite(benchmark::State& state) {
  ScratchStore scratch;
  int value = 0;
  size_t next = 0;
  for (auto _ : state) {
    scratch.store().set_int(scratch.keys()[next], ++value);
    next = (next + 1) % scratch.keys().size();
  }
}
BENCHMARK(StoreCommittedWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
