/*
 * Notes the screen's centre at creation, then at start turns on free rotation and registers four
 * callbacks with the advert service. Each callback forwards its event to a method that writes one
 * log line. The application and the service may each be absent, and then only the work that needs
 * them is skipped.
 */
#include "bridges/Ad.hpp"

#include "platform/host/advert_service.hpp"
#include "platform/host/application.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

void Ad::on_create() {
  if (Application* app = application(runtime())) {
    // The division is done in whole numbers before the cast: a width of 1281 gives 640, not 640.5.
    xCentre = static_cast<float>(app->screen_width() / 2);
    yCentre = static_cast<float>(app->screen_height() / 2);
  }
}

void Ad::on_start() {
  if (Application* app = application(runtime())) app->set_orientation(ScreenOrientation::AutoRotation);
  AdvertService* ads = advert_service(runtime());
  if (!ads) return;
  // Through a handle: the service outlives this component.
  Ref<Ad> self(this);
  // The callbacks are told apart by position: closed, failed, loaded, cached. Each holds its own
  // copy of the handle, which gives null once the component is gone, so a late event is dropped.
  ads->set_module_listener({
      [self](const std::string& p) {
        if (Ad* a = self.get()) a->onModuleClosed(p);
      },
      [self](const std::string& p, const std::string& e, bool cached) {
        if (Ad* a = self.get()) a->onModuleFailed(p, e, cached);
      },
      [self](const std::string& p) {
        if (Ad* a = self.get()) a->onModuleLoaded(p);
      },
      [self](const std::string& p) {
        if (Ad* a = self.get()) a->onModuleCached(p);
      },
  });
}

void Ad::onModuleClosed(const std::string& placement) {
  runtime().log().info("onModuleClosed:{}", placement);
}

void Ad::onModuleFailed(const std::string& placement, const std::string& error, bool cached) {
  runtime().log().info("onModuleFailed:{}:{}:{}", placement, error, cached ? "True" : "False");
}

void Ad::onModuleLoaded(const std::string& placement) {
  runtime().log().info("onModuleLoaded:{}", placement);
}
void Ad::onModuleCached(const std::string& placement) {
  runtime().log().info("onModuleCached:{}", placement);
}

REEF_COMPONENT(Ad) {
  t.field("xCentre", &Ad::xCentre);
  t.field("yCentre", &Ad::yCentre);
}

}  // namespace reef::game
