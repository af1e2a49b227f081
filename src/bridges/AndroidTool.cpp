/*
 * Sends fixed method names to the host through CallAndroidUtil and turns its text answers back
 * into callbacks. For a reward, CallAdEvent stores the callback, Ad1Func counts the request and
 * calls the host, and AdSuccessCallBack later uses up one count and runs the callback. The
 * callbacks and the counts are two maps sharing the reason number as key.
 */
#include "bridges/AndroidTool.hpp"

#include <charconv>

#include "bridges/CallAndroidUtil.hpp"
#include "platform/net/network.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

// A name's position must equal its enumerator's value. on_create also takes the number of reasons
// from here, so a new reason needs its name added.
std::span<const std::string_view> reef_enum_names(AndroidToolEnum) {
  static constexpr std::string_view names[] = {"None", "DeLock1"};
  return names;
}

namespace {

// The enumeration's name for a reason number, or the number itself.
std::string reason_name(int32_t r) {
  auto names = reef_enum_names(AndroidToolEnum{});
  // Reason 1 gives "DeLock1" and 7 gives "7"; the sign is tested before the cast to an unsigned
  // index.
  if (r >= 0 && static_cast<size_t>(r) < names.size()) return std::string(names[static_cast<size_t>(r)]);
  return std::to_string(r);
}

// The whole text as a decimal 32-bit number (an optional '-' and digits, nothing else).
std::optional<int32_t> parse_reason(std::string_view text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first character that does not fit, so for "12x" the end check fails. A
  // number too large for 32 bits comes back as an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void AndroidTool::on_create() {
  actions.clear();
  for (size_t i = 0; i < reef_enum_names(AndroidToolEnum{}).size(); ++i)
    actions.emplace(static_cast<int32_t>(i), AdCallBack());
  // The instance created last is the one single() returns.
  runtime().class_state<ClassLevel>()._single = Ref<AndroidTool>(this);
}

void AndroidTool::call_host(std::string_view method, std::string_view log_line) {
  runtime().log().info("{}", log_line);
  CallAndroidUtil::GetInstance(runtime()).CallAndroid(std::string(method), {});
}

void AndroidTool::Ad1Func(AndroidToolEnum i) {
  const auto r = static_cast<int32_t>(i);
  runtime().log().info("视频广告{}", reason_name(r));
  // Counted before the host is called, so an answer arriving during that call already finds its
  // request. A reason's first use starts from zero.
  asked_[r] += 1;
  CallAndroidUtil::GetInstance(runtime()).CallAndroid(std::string(gameVideo1), {std::to_string(r)});
}

void AndroidTool::CallAdEvent(AndroidToolEnum type, AdCallBack callBack) {
  // Stored before the request for the same reason: an immediate answer must find this callback.
  actions[static_cast<int32_t>(type)] = std::move(callBack);
  Ad1Func(type);
}

void AndroidTool::RemoveEvent(AndroidToolEnum type, const AdCallBack& callBack) {
  auto it = actions.find(static_cast<int32_t>(type));
  // Only the very callback that was registered is cleared, so a late removal cannot take out a
  // newer one. The count of requests is left alone.
  if (it != actions.end() && it->second == callBack) it->second = AdCallBack();
}

void AndroidTool::Ad2Func() { call_host(gameVideo2, "插屏广告"); }
void AndroidTool::KeFu() { call_host("KeFu", "Kefu"); }
void AndroidTool::MoreGame() { call_host("MoreGame", "MoreGame"); }
void AndroidTool::Hide() { call_host("Hide", "Hide"); }
void AndroidTool::QuitGame() { call_host("QuitGame", "QuitGame"); }

void AndroidTool::AdSuccessCallBack(std::string iStr) {
  std::optional<int32_t> r = parse_reason(iStr);
  if (!r) {
    runtime().log().error("AdSuccessCallBack: \"{}\" is not a reason number", printable(iStr));
    return;
  }
  auto entry = actions.find(*r);
  // Tested before the count, so an answer that finds no callback does not use up a request.
  if (entry == actions.end() || !entry->second) {
    runtime().log().error("此委托没有数据{}", reason_name(*r));
    return;
  }
  int& asked = asked_[*r];
  if (asked <= 0) {
    runtime().log().info("AdSuccessCallBack {}: no video was asked for, nothing more is granted",
                         reason_name(*r));
    return;
  }
  // Lowered before the callback runs, so a callback that throws has still used its request, and a
  // repeated answer from inside it cannot spend the same one. With one request, a second answer
  // finds 0 and is turned away.
  asked -= 1;
  AdCallBack callback = entry->second;  // the callback may replace its own entry
  try {
    callback();
  } catch (const std::exception& e) {
    runtime().log().error("AdSuccessCallBack {}: the callback threw: {}", reason_name(*r), e.what());
  }
}

REEF_COMPONENT(AndroidTool) {
  t.op("Ad2Func", &AndroidTool::Ad2Func);
  t.op("KeFu", &AndroidTool::KeFu);
  t.op("MoreGame", &AndroidTool::MoreGame);
  t.op("Hide", &AndroidTool::Hide);
  t.op("QuitGame", &AndroidTool::QuitGame);
  t.op("AdSuccessCallBack", &AndroidTool::AdSuccessCallBack);
}

}  // namespace reef::game
