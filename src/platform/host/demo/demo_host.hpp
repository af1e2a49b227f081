#pragma once
// A stand-in host for playing the advert flows on a desktop. An interstitial ("chaping",
// "ChaPing", or one requested by placement) or a video ("GameVideo1", or shown by placement) puts
// a full-screen card up for a few seconds of real time, with a countdown and a close button, and
// then reports the outcome as a phone would: a finished "GameVideo1" calls back "AdSuccessCallBack"
// on "AndroidObj" with the reason it was given. Every other call is only logged.
#include <functional>
#include <string>

#include "platform/host/advert_service.hpp"
#include "platform/host/host_call.hpp"
#include "platform/runtime/handle.hpp"
#include "platform/runtime/system.hpp"

namespace reef {

class Text;

class DemoHost : public HostCalls, public AdvertService, public System {
 public:
  DemoHost(Runtime& rt, float card_seconds) : rt_(rt), card_seconds_(card_seconds) {}

  void call(std::string_view method, const std::vector<HostValue>& args) override;

  bool supported() const override { return true; }
  void initialise(std::string_view game_id) override;
  void request_interstitial(std::string_view placement, InterstitialListener listener) override;
  bool video_ready(std::string_view) const override { return !showing(); }
  bool rewarded_loaded() const override { return !showing(); }
  bool show_video(std::string_view placement, std::function<void(AdvertOutcome)> on_end) override;
  void set_module_listener(AdvertModuleListener listener) override { module_ = std::move(listener); }

  // Counts the card down on real time (game time may be stopped under a panel) and closes it.
  void update(Runtime& rt) override;

  bool showing() const { return static_cast<bool>(card_); }

 private:
  // Puts the card up; false when one is already up.
  bool show_card(std::string title, std::function<void(AdvertOutcome)> on_end);
  void close_card(AdvertOutcome outcome);

  Runtime& rt_;
  float card_seconds_;
  AdvertModuleListener module_;
  ObjectRef card_;
  Ref<Text> countdown_;
  double ends_at_ = 0;
  bool close_asked_ = false;
  std::function<void(AdvertOutcome)> on_end_;
};

}  // namespace reef
