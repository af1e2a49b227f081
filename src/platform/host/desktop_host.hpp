#pragma once
// The host of a desktop run: there is none, so each call is only written to the log and no
// advertising service is supported.
#include "platform/base/log.hpp"
#include "platform/host/advert_service.hpp"
#include "platform/host/host_call.hpp"

namespace reef {

class DesktopHost : public HostCalls, public AdvertService {
 public:
  explicit DesktopHost(Log& log) : log_(log) {}
  void call(std::string_view method, const std::vector<HostValue>& args) override;

  bool supported() const override { return false; }
  void initialise(std::string_view game_id) override;
  void request_interstitial(std::string_view placement, InterstitialListener listener) override;
  bool video_ready(std::string_view) const override { return false; }
  bool rewarded_loaded() const override { return false; }
  bool show_video(std::string_view, std::function<void(AdvertOutcome)>) override { return false; }
  void set_module_listener(AdvertModuleListener) override {}

 private:
  Log& log_;
};

}  // namespace reef
