/*
 * Turns a key press or a scene operation into a PNG file. The capture sequence waits for the end
 * of the frame, asks the renderer for a copy of it, and encodes and writes that copy one frame
 * later. Each step that fails ends the sequence and leaves `count` as it was.
 */
#include "bridges/ScreenShot.hpp"

#include <memory>
#include <optional>

#include "platform/host/application.hpp"
#include "platform/input/input.hpp"
#include "platform/render/components/render_system.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

void ScreenShot::on_update() {
  if (Input* input = runtime().service<Input>(); input && input->key_down(Key::K)) ScreenshotEncode();
}

void ScreenShot::ScreenshotEncode() { start_sequence(capture()); }

Sequence ScreenShot::capture() {
  co_await end_of_frame();
  runtime().log().info("wAIT dONE");
  // Shared with the callback, so the callback has a valid place to write even if it runs after
  // this sequence has ended.
  auto picture = std::make_shared<std::optional<render::Image>>();
  RenderSystem* render = render_system(runtime());
  if (!render || !render->capture_frame([picture](const render::Image& frame) { *picture = frame; })) {
    runtime().log().error("screenshot: nothing is drawn, so there is no picture to save");
    co_return;
  }
  // Gives the callback a frame to deliver; an optional that is still empty afterwards counts as a
  // failed capture.
  co_await next_frame();
  Application* app = application(runtime());
  if (!*picture || !app) {
    runtime().log().error("screenshot: {}", app ? "the frame was not captured" : "no data folder");
    co_return;
  }
  std::vector<uint8_t> png = render::png_encode(**picture);
  // Frees the raw pixels, which are not needed once the PNG exists.
  picture->reset();
  if (png.empty()) {
    runtime().log().error("screenshot: the picture could not be encoded");
    co_return;
  }
  std::string name = "screenshots/testscreen-" + std::to_string(count) + ".png";
  if (!app->write_file(name, png)) co_return;
  runtime().log().info("screenshot saved: {}", (app->data_folder() / name).string());
  count += 1;
}

REEF_COMPONENT(ScreenShot) {
  t.field("count", &ScreenShot::count);
  t.op("ScreenshotEncode", &ScreenShot::ScreenshotEncode);
}

}  // namespace reef::game
