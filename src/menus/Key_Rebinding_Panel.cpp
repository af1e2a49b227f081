/*
 * Changes key bindings by waiting for an input. Listen records the awaited action and holds the UI
 * focus, on_update polls each frame until a source is pressed, and stop ends the wait and releases
 * the focus. listening_ is the whole state: empty means no wait. Show draws the captions from it
 * and from the current bindings, so it follows each change.
 */
#include "menus/Key_Rebinding_Panel.hpp"

#include "core/stored_bindings.hpp"
#include "hud/DesktopActions.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/ui/widgets/ui_focus.hpp"

namespace reef::game {

namespace {

constexpr const char* kHint = "Keys: choose one, then press its new key, mouse or pad button";

// Null for an unknown name. Otherwise the result points into the action table and is not owned by
// the caller.
const DesktopAction* action_named(std::string_view name) {
  for (const DesktopAction& a : DesktopActions::table())
    if (a.name == name) return &a;
  return nullptr;
}

}  // namespace

void Key_Rebinding_Panel::Listen(std::string action) {
  const DesktopAction* a = action_named(action);
  // An unknown action is refused before any state changes, so a wait already running goes on.
  if (!a) {
    log_error("no action \"{}\" to bind", action);
    return;
  }
  listening_ = std::move(action);
  // A click in frame 500 listens from frame 501; otherwise the press that chose the button could
  // itself be bound.
  listen_from_ = runtime().time().frame_count + 1;
  if (UiFocus* focus = runtime().service<UiFocus>()) focus->hold(true);
  Show();
}

void Key_Rebinding_Panel::Reset_Keys() {
  // Ends a running wait first, so the next press is not bound on top of the restored keys.
  stop();
  forget_stored_bindings(runtime(), DesktopActions::bindings(runtime()));
  Show();
}

void Key_Rebinding_Panel::stop() {
  // Also reached when the panel is disabled; with no wait running, the focus is left alone.
  if (listening_.empty()) return;
  listening_.clear();
  if (UiFocus* focus = runtime().service<UiFocus>()) focus->hold(false);
}

void Key_Rebinding_Panel::on_update() {
  Runtime& rt = runtime();
  const Input* input = rt.service<Input>();
  if (listening_.empty() || !input || rt.time().frame_count < listen_from_) return;
  const std::optional<InputSource> pressed = source_pressed(*input);
  if (!pressed) return;
  // Copied before stop, which clears listening_.
  const std::string action = listening_;
  stop();
  // Escape only ends the wait, so it cannot be bound from this panel.
  if (*pressed != InputSource{InputSource::Kind::Key, static_cast<int>(Key::Escape)})
    rebind_action(rt, DesktopActions::bindings(rt), action, *pressed);
  Show();
}

void Key_Rebinding_Panel::Show() {
  Runtime& rt = runtime();
  const KeyBindings& bindings = DesktopActions::bindings(rt);
  const std::vector<DesktopAction>& table = DesktopActions::table();
  // Captions pair with actions by position; the shorter of the two lists ends the loop.
  for (size_t i = 0; i < table.size() && i < key_Texts.size(); ++i)
    if (Text* t = key_Texts[i].get()) {
      const bool awaited = table[i].name == listening_;
      t->set_text(std::string(table[i].label) + ": " +
                  (awaited ? "press…" : bindings.describe(table[i].name)));
    }
  if (Text* t = hint_Text.get()) {
    // With no wait running the name is empty, no action matches and the general hint is shown.
    const DesktopAction* a = action_named(listening_);
    t->set_text(a ? "Press the new input for " + std::string(a->label) + " (Escape keeps it as it is)"
                  : kHint);
  }
}

REEF_COMPONENT(Key_Rebinding_Panel) {
  t.field("key_Texts", &Key_Rebinding_Panel::key_Texts);
  t.field("hint_Text", &Key_Rebinding_Panel::hint_Text);
  t.op("Listen", &Key_Rebinding_Panel::Listen);
  t.op("Reset_Keys", &Key_Rebinding_Panel::Reset_Keys);
  t.op("Show", &Key_Rebinding_Panel::Show);
}

}  // namespace reef::game
