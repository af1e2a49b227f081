/*
 * Runs a delayed banner and three separate downloads, each as a sequence that checks its reply
 * once a frame. A successful probe leads on to the banner download, which ends by asking for the
 * pop-up; the link download only fills `callLink`. A missing network, an empty address or a failed
 * reply ends a sequence early.
 */
#include "bridges/WebTextFileChecker.hpp"

#include "bridges/bridge_support.hpp"
#include "platform/host/host_settings.hpp"
#include "platform/net/network.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/ui/widgets/memory_pictures.hpp"

namespace reef::game {

namespace {
constexpr std::string_view kBannerPath = "/gamelinks/gameimage.jpg";
constexpr std::string_view kLinkPath = "/gamelinks/tarvosk/gameurl.txt";
}  // namespace

void WebTextFileChecker::on_create() {
  url =
      feature_address(runtime(), host_settings(runtime()).promotion_server, kBannerPath, "promotion banner");
  // The name is spelt as in the operation table at the end, so a rename has to change both.
  invoke("show_Inagmae_Banner", static_cast<float>(runtime().random().range(4, 7)));
}

// Releases the downloaded picture, which was made at run time and is not part of the scene.
void WebTextFileChecker::on_destroy() { memory_pictures(runtime()).release(shown_); }

// Shared by the timed banner and the banner download, so one run may send the message more than
// once. A missing target is passed over silently.
void WebTextFileChecker::ask_for_pop_up() {
  if (SceneObject* t = target.get()) t->send_message("ref_OpenPoPUP", {}, Receiver::Optional);
}

void WebTextFileChecker::show_Inagmae_Banner() {
  if (Image* banner = img.get()) banner->set_enabled(true);
  ask_for_pop_up();
}

void WebTextFileChecker::checkInternetConnection() { start_sequence(probing()); }
void WebTextFileChecker::CallFinal() { start_sequence(banner_download()); }
void WebTextFileChecker::Check() { start_sequence(link_download()); }

Sequence WebTextFileChecker::probing() {
  Network* net = network(runtime());
  std::string probe = feature_address(runtime(), host_settings(runtime()).probe, "", "connectivity probe");
  // The probe setting is used as the whole address, since no path is added to it.
  if (!net || probe.empty()) co_return;
  NetReplyRef reply = net->get(probe, NetKind::Probe);
  while (reply->pending()) co_await next_frame();
  if (reply->failed()) {
    runtime().log().info("no connection: {}", reply->error);
    co_return;
  }
  runtime().log().info("connected");
  // Starts a sequence of its own; this one ends without waiting for it.
  CallFinal();
}

Sequence WebTextFileChecker::banner_download() {
  Network* net = network(runtime());
  if (!net || url.empty()) co_return;
  NetReplyRef reply = net->get(url, NetKind::Picture);
  while (reply->pending()) co_await next_frame();
  // A failure returns before the pop-up request at the end, so here the pop-up depends on the
  // download.
  if (reply->failed()) {
    runtime().log().info("PLEASE ADD IMAGE TO SERVER ({})", reply->error);
    co_return;
  }
  // `img` is looked up after the wait because it may have gone in the meantime; the pop-up is
  // asked for even then.
  if (Image* banner = img.get()) {
    show_picture(runtime(), *banner, *reply->picture);
    // show_picture has already released the picture shown before, so repeated downloads leave one
    // to release in on_destroy.
    shown_ = banner->sprite;
  }
  ask_for_pop_up();
}

Sequence WebTextFileChecker::link_download() {
  Network* net = network(runtime());
  std::string address =
      feature_address(runtime(), host_settings(runtime()).promotion_server, kLinkPath, "promotion link");
  if (!net || address.empty()) co_return;
  NetReplyRef reply = net->get(address, NetKind::Text);
  while (reply->pending()) co_await next_frame();
  if (reply->failed()) {
    runtime().log().info("Error .. {}", reply->error);
    co_return;
  }
  std::string text = reply->text();
  // The text comes from the network, so it goes through printable before it is logged.
  runtime().log().info("Found ... ==>{}<==", printable(text));
  callLink = text;
  // The text is moved last, once the log line and the copy above have used it.
  GoToLink(std::move(text));
}

void WebTextFileChecker::GoToLink(std::string str) {
  callLink = std::move(str);
  runtime().log().info("Ok hai");
}

// The page comes from the settings; `callLink` plays no part in it.
void WebTextFileChecker::OpenRealLink() {
  std::string page = feature_address(runtime(), host_settings(runtime()).promoted_game, "", "promoted game");
  Network* net = network(runtime());
  if (net && !page.empty()) net->open_in_browser(page);
}

REEF_COMPONENT(WebTextFileChecker) {
  t.field("img", &WebTextFileChecker::img);
  t.field("target", &WebTextFileChecker::target);
  t.op("show_Inagmae_Banner", &WebTextFileChecker::show_Inagmae_Banner);
  t.op("checkInternetConnection", &WebTextFileChecker::checkInternetConnection);
  t.op("CallFinal", &WebTextFileChecker::CallFinal);
  t.op("Check", &WebTextFileChecker::Check);
  t.op("GoToLink", &WebTextFileChecker::GoToLink);
  t.op("OpenRealLink", &WebTextFileChecker::OpenRealLink);
}

}  // namespace reef::game
