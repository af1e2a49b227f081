/*
 * Fetches one picture when the component starts, puts it on `img` and then messages `target`. The
 * download runs as a sequence that gives way each frame until the reply is in, so the game keeps
 * running meanwhile.
 */
#include "bridges/ExampleClass.hpp"

#include "bridges/bridge_support.hpp"
#include "platform/host/host_settings.hpp"
#include "platform/net/network.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/ui/widgets/memory_pictures.hpp"

namespace reef::game {

void ExampleClass::on_start() {
  url = feature_address(runtime(), host_settings(runtime()).promotion_server, "/gamelinks/zombies.jpg",
                        "promotion picture");
  start_sequence(download());
}

void ExampleClass::on_destroy() { memory_pictures(runtime()).release(shown_); }

Sequence ExampleClass::download() {
  Network* net = network(runtime());
  // With no network or an empty address the download is skipped, but control still reaches the
  // message below.
  if (net && !url.empty()) {
    NetReplyRef reply = net->get(url, NetKind::Picture);
    while (reply->pending()) co_await next_frame();
    if (reply->failed()) {
      runtime().log().info("promotion picture: {}", reply->error);
    } else if (Image* image = img.get()) {
      show_picture(runtime(), *image, *reply->picture);
      // Remembered here so that on_destroy can release the picture without needing `img`.
      shown_ = image->sprite;
      runtime().log().info("ok imageDone");
    }
  }
  if (SceneObject* t = target.get())
    t->send_message("ref_OpenPoPUP", {}, Receiver::Required);
  else
    runtime().log().error("ExampleClass on \"{}\": no target for \"ref_OpenPoPUP\"", object().path());
}

REEF_COMPONENT(ExampleClass) {
  t.field("img", &ExampleClass::img);
  t.field("target", &ExampleClass::target);
}

}  // namespace reef::game
