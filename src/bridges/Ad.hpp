#pragma once
// An advert hook: lets the screen rotate freely and logs the advert module's events.
#include <string>

#include "platform/runtime/component.hpp"

namespace reef::game {

class Ad : public Component {
 public:
  float xCentre = 0;  // half the screen's width, in whole pixels, at creation
  float yCentre = 0;

  void onModuleClosed(const std::string& placement);
  void onModuleFailed(const std::string& placement, const std::string& error, bool cached);
  void onModuleLoaded(const std::string& placement);
  void onModuleCached(const std::string& placement);

  void on_create() override;
  // Sets free rotation and starts listening to the advert module.
  void on_start() override;
};

}  // namespace reef::game
