#include "platform/host/demo/demo_host.hpp"

#include <cmath>

#include "platform/runtime/runtime.hpp"
#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/canvas.hpp"
#include "platform/ui/widgets/image.hpp"
#include "platform/ui/widgets/text.hpp"
#include "platform/ui/widgets/ui_rect.hpp"

namespace reef {

namespace {

constexpr int kCardSortOrder = 30000;  // over every canvas of the game

SceneObject& widget(Runtime& rt, SceneObject& parent, std::string name, Vec2 anchor_min, Vec2 anchor_max,
                    Vec2 offset, Vec2 size) {
  SceneObject& o = rt.create_object(std::move(name), &parent);
  auto* r = o.add_component<UiRect>();
  r->anchor_min = anchor_min;
  r->anchor_max = anchor_max;
  r->offset = offset;
  r->size = size;
  return o;
}

Text& label(SceneObject& o, std::string text, int size) {
  auto* t = o.add_component<Text>();
  t->text = std::move(text);
  t->font_size = size;
  t->color = Color::white();
  return *t;
}

// A string argument is returned as it is, any other kind through describe, and an empty list gives
// an empty reason.
std::string reason_of(const std::vector<HostValue>& args) {
  if (args.empty()) return {};
  if (auto* s = std::get_if<std::string>(&args.front())) return *s;
  return describe(args.front());
}

}  // namespace

void DemoHost::call(std::string_view method, const std::vector<HostValue>& args) {
  rt_.log().info("host call {} (demo host)", describe_call(method, args));
  // Both spellings show the same card, with no callback. Methods not matched here are only logged.
  if (method == "chaping" || method == "ChaPing") {
    show_card("Advert", {});
  } else if (method == "GameVideo1") {
    // Copied into the callback because `args` belongs to the caller and the card ends many frames
    // later.
    std::string reason = reason_of(args);
    show_card("Video advert", [this, reason](AdvertOutcome outcome) {
      // A skipped or failed video sends nothing back to the game.
      if (outcome == AdvertOutcome::Finished)
        deliver_host_callback(rt_, "AndroidObj", "AdSuccessCallBack", reason);
    });
  }
}

void DemoHost::initialise(std::string_view game_id) {
  rt_.log().info("adverts: demo service started (game identifier \"{}\")", game_id);
}

void DemoHost::request_interstitial(std::string_view placement, InterstitialListener listener) {
  std::string name(placement);
  // The outcome is ignored: however the card ends, it counts as closed. module_ is read at that
  // moment, so a listener set while the card is up is the one that hears it.
  if (!show_card("Advert", [this, name, listener](AdvertOutcome) {
        if (module_.on_closed) module_.on_closed(name);
        if (listener.on_closed) listener.on_closed();
      })) {
    if (listener.on_not_found) listener.on_not_found();
    return;
  }
  if (module_.on_loaded) module_.on_loaded(name);
  if (listener.on_found) listener.on_found();
}

// When a card is already up this returns false and `on_end` is dropped without being called.
bool DemoHost::show_video(std::string_view placement, std::function<void(AdvertOutcome)> on_end) {
  rt_.log().info("adverts: demo video \"{}\"", placement.empty() ? "rewarded" : placement);
  return show_card("Video advert", std::move(on_end));
}

bool DemoHost::show_card(std::string title, std::function<void(AdvertOutcome)> on_end) {
  if (showing()) return false;
  SceneObject& root = rt_.create_object("DemoAdvert");
  rt_.dont_destroy_on_load(root);
  root.add_component<Canvas>()->sort_order = kCardSortOrder;
  // The backdrop is a button too, so a touch on the card reaches nothing beneath it.
  SceneObject& back = widget(rt_, root, "Backdrop", {0, 0}, {1, 1}, {}, {});
  back.add_component<Image>()->color = {0.05f, 0.07f, 0.12f, 0.96f};
  back.add_component<Button>();
  label(widget(rt_, back, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {900, 100}), std::move(title), 64);
  countdown_ = Ref<Text>(
      &label(widget(rt_, back, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {600, 80}), "", 40));
  SceneObject& close = widget(rt_, back, "Close", {1, 1}, {1, 1}, {-80, -60}, {120, 80});
  close.add_component<Image>()->color = {0.8f, 0.2f, 0.2f, 1};
  // Only raises a flag; the card is destroyed later in update, not while its own button is still
  // running its listeners.
  close.add_component<Button>()->click_listeners.push_back([this] { close_asked_ = true; });
  label(widget(rt_, close, "Label", {0, 0}, {1, 1}, {}, {}), "Close", 28);
  card_ = ObjectRef(&root);
  ends_at_ = rt_.time().real_time + card_seconds_;
  close_asked_ = false;
  on_end_ = std::move(on_end);
  return true;
}

void DemoHost::update(Runtime& rt) {
  // Both are tested because either can stand alone: a plain advert has a card but no callback, and
  // a card destroyed from elsewhere leaves a callback still to be answered, as Failed.
  if (!on_end_ && !card_) return;
  if (!card_) return close_card(AdvertOutcome::Failed);
  double left = ends_at_ - rt.time().real_time;
  // A press that arrives once the time is up still counts as Finished.
  if (close_asked_) return close_card(left > 0 ? AdvertOutcome::Skipped : AdvertOutcome::Finished);
  if (left <= 0) return close_card(AdvertOutcome::Finished);
  // Rounded up, so 2.3 seconds left shows 3, and the text never reaches 0 because `left` is above
  // zero here.
  if (Text* t = countdown_.get())
    t->set_text("Closes in " + std::to_string(static_cast<int>(std::ceil(left))));
}

void DemoHost::close_card(AdvertOutcome outcome) {
  if (SceneObject* card = card_.get()) rt_.destroy(*card);
  // Card and callback are cleared before the listener runs, so a listener that opens another card
  // from inside does not have it wiped afterwards.
  card_ = {};
  auto done = std::exchange(on_end_, {});
  if (!done) return;
  // An exception from the listener is logged here and does not break off the frame.
  try {
    done(outcome);
  } catch (const std::exception& e) {
    rt_.log().error("demo advert: its listener threw: {}", e.what());
  }
}

}  // namespace reef
