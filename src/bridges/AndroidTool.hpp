#pragma once
// The second host bridge: fixed host methods (reward video, interstitial, customer service, more
// games, hide, quit) and the reward callbacks the host answers by message, keyed by a reason code.
// It sits on the object named "AndroidObj", which the host's callbacks are sent to.
//
// A callback is run once per video asked for: a host that reports the same reward twice, or a
// reward nobody asked for, grants nothing more.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/component.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

enum class AndroidToolEnum : int32_t { None = 0, DeLock1 = 1 };
std::span<const std::string_view> reef_enum_names(AndroidToolEnum);

// A reward callback. Copies are the same callback, so the one registered can be removed again.
class AdCallBack {
 public:
  AdCallBack() = default;
  explicit AdCallBack(std::function<void()> fn)
      : fn_(std::make_shared<std::function<void()>>(std::move(fn))) {}
  explicit operator bool() const { return fn_ && *fn_; }
  void operator()() const { (*fn_)(); }
  friend bool operator==(const AdCallBack& a, const AdCallBack& b) { return a.fn_ == b.fn_; }

 private:
  std::shared_ptr<std::function<void()>> fn_;
};

class AndroidTool : public Component {
 public:
  struct ClassLevel {
    Ref<AndroidTool> _single;
  };
  static constexpr std::string_view objName = "AndroidObj";
  static constexpr std::string_view gameVideo1 = "GameVideo1";
  static constexpr std::string_view gameVideo2 = "ChaPing";

  // The instance, or null before one woke (or after it was destroyed).
  static AndroidTool* single(Runtime& rt) { return rt.class_state<ClassLevel>()._single.get(); }

  std::map<int32_t, AdCallBack> actions;  // one entry per reason, made when the component wakes

  // Asks the host for a reward video for reason `i`.
  void Ad1Func(AndroidToolEnum i);
  // Registers `callBack` for `type` (replacing an earlier one), then asks for the video.
  void CallAdEvent(AndroidToolEnum type, AdCallBack callBack);
  // Takes `callBack` out of the entry of `type`; the entry stays.
  void RemoveEvent(AndroidToolEnum type, const AdCallBack& callBack);
  void Ad2Func();
  void KeFu();
  void MoreGame();
  void Hide();
  void QuitGame();
  // The host's answer: the reason's number as decimal text.
  void AdSuccessCallBack(std::string iStr);

  void on_create() override;

 private:
  void call_host(std::string_view method, std::string_view log_line);

  std::map<int32_t, int> asked_;  // videos asked for and not yet rewarded, by reason
};

}  // namespace reef::game
