#pragma once
// Web requests that never hold up a frame: a request returns at once with a reply that reads
// pending until a later frame fills it in, done or failed. Sequences wait on it a frame at a time:
//
//   NetReplyRef reply = net->get(url, NetKind::Picture);
//   while (reply->pending()) co_await next_frame();
//   if (reply->failed()) log.info("no banner: {}", reply->error);
//
// Only http and https addresses are fetched; answers are capped in size (a picture is also checked
// for its pixel size before it is decoded) and redirects are limited.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/pixel_image.hpp"
#include "platform/runtime/system.hpp"

namespace reef {

class Runtime;

enum class NetKind {
  Probe,    // any answer from the server counts; no body is kept
  Text,     // a text file, at most kTextLimit bytes
  Picture,  // a PNG or JPEG, at most kPictureLimit bytes and kPictureMaxSide pixels a side
};

inline constexpr size_t kTextLimit = 64 * 1024;
inline constexpr size_t kPictureLimit = 8 * 1024 * 1024;
inline constexpr int kPictureMaxSide = 4096;
inline constexpr long kMaxRedirects = 3;

enum class NetState { Pending, Done, Failed };

struct NetReply {
  NetState state = NetState::Pending;
  long status = 0;                       // the HTTP status, 0 when no answer came
  std::string error;                     // why it failed
  std::vector<uint8_t> body;             // a text's bytes (pictures keep only `picture`)
  std::optional<render::Image> picture;  // RGBA, for a picture that decoded

  bool pending() const { return state == NetState::Pending; }
  bool failed() const { return state == NetState::Failed; }
  std::string text() const { return {body.begin(), body.end()}; }
};
using NetReplyRef = std::shared_ptr<const NetReply>;

struct NetConfig {
  double connect_timeout_seconds = 10;
  double total_timeout_seconds = 30;
};

// A service that takes part in the frame: at its start, finished transfers fill in their replies.
class Network : public System {
 public:
  // Starts fetching `url`; never waits. A refused address gives a reply that fails in the next frame.
  virtual NetReplyRef get(std::string_view url, NetKind kind) = 0;
  // Opens an http or https address in the desktop's browser; false (and a log line) when refused.
  virtual bool open_in_browser(std::string_view url) = 0;
  // Transfers still running.
  virtual size_t active() const = 0;
};

// The running game's network, or null.
Network* network(Runtime& rt);

// Why `url` may not be fetched or opened (not http or https, no host, control characters, too
// long), or empty when it may.
std::string refuse_address(std::string_view url);

// Turns a finished transfer into its reply: a status outside 2xx fails a text or a picture, and a
// picture is decoded within the limits.
void settle_reply(NetReply& reply, NetKind kind, long status, std::vector<uint8_t> body);

// For logging text from outside: at most `limit` bytes, control characters as \n, \x1b and so on.
std::string printable(std::string_view text, size_t limit = 120);

}  // namespace reef
