#include <emscripten.h>

#include "platform/base/log.hpp"
#include "platform/engine/platform_backends.hpp"
#include "platform/net/recording/recording_network.hpp"

namespace reef {

namespace {

// The page's script copies the save folder to IndexedDB; it is absent under Node.
// clang-format off
EM_JS(void, reef_web_persist, (), {
  if (Module.reefPersist) Module.reefPersist();
});
// clang-format on

// Every write of the SQLite store is committed before it returns; then the folder goes to the
// page's storage, so a reload finds it.
class PersistedStore : public KeyValueStore {
 public:
  explicit PersistedStore(std::shared_ptr<KeyValueStore> store) : store_(std::move(store)) {}
  int get_int(std::string_view key, int fallback) const override { return store_->get_int(key, fallback); }
  float get_float(std::string_view key, float fallback) const override {
    return store_->get_float(key, fallback);
  }
  std::string get_string(std::string_view key, std::string_view fallback) const override {
    return store_->get_string(key, fallback);
  }
  bool has(std::string_view key) const override { return store_->has(key); }
  void set_int(std::string_view key, int value) override { store_->set_int(key, value), reef_web_persist(); }
  void set_float(std::string_view key, float value) override {
    store_->set_float(key, value), reef_web_persist();
  }
  void set_string(std::string_view key, std::string_view value) override {
    store_->set_string(key, value), reef_web_persist();
  }
  void remove(std::string_view key) override { store_->remove(key), reef_web_persist(); }
  void remove_all() override { store_->remove_all(), reef_web_persist(); }

 private:
  std::shared_ptr<KeyValueStore> store_;
};

}  // namespace

// No sockets in a page: the twin answers every request as with no network.
std::shared_ptr<Network> platform_network(Log&, const NetConfig&) {
  return std::make_shared<RecordingNetwork>();
}

// There is no Recast/Detour build for the browser: agents walk straight to their destinations.
std::unique_ptr<Navigation> platform_navigation(Log& log) {
  log.info("navigation: the web build walks agents straight to their destinations");
  return make_null_navigation(log);
}

std::shared_ptr<KeyValueStore> platform_store(std::shared_ptr<KeyValueStore> store) {
  return std::make_shared<PersistedStore>(std::move(store));
}

// The fonts packed into the data file, cut down to the characters the game shows.
paint::PainterDef platform_painter_def(bool inspector) {
  return paint::PainterDef{
      .latin_file = "/fonts/latin.ttf", .cjk_file = "/fonts/cjk.ttf", .inspector = inspector};
}

}  // namespace reef
