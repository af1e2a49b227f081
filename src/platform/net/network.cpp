/*
 * Holds the rules that network implementations share: which addresses may be fetched, how a
 * finished answer becomes a reply, and how outside text is made fit for a log line. Nothing here
 * sends a request.
 */
#include "platform/net/network.hpp"

#include <spdlog/fmt/fmt.h>

#include "platform/runtime/runtime.hpp"

namespace reef {

Network* network(Runtime& rt) { return rt.service<Network>(); }

namespace {
constexpr size_t kMaxAddress = 2048;

// Only `text` is lowered, so the prefix must be given in lower case.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

std::string refuse_address(std::string_view url) {
  if (url.empty()) return "no address";
  if (url.size() > kMaxAddress) return fmt::format("the address is longer than {} characters", kMaxAddress);
  // Unsigned, so that bytes from 0x80 up do not turn negative and count as control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return "the address holds spaces or control characters";
  size_t scheme_end = 0;
  if (starts_with_nocase(url, "http://"))
    scheme_end = 7;
  else if (starts_with_nocase(url, "https://"))
    scheme_end = 8;
  else
    return "only http and https addresses are fetched";
  std::string_view rest = url.substr(scheme_end);
  if (rest.empty() || rest.front() == '/' || rest.front() == ':' || rest.front() == '?' ||
      rest.front() == '#')
    return "the address names no host";
  return {};
}

void settle_reply(NetReply& reply, NetKind kind, long status, std::vector<uint8_t> body) {
  reply.status = status;
  // Any status completes a probe, even 404, and its body is dropped.
  if (kind == NetKind::Probe) {
    reply.state = NetState::Done;
    return;
  }
  if (status < 200 || status > 299) {
    reply.state = NetState::Failed;
    reply.error = fmt::format("the server answered HTTP {}", status);
    return;
  }
  if (kind == NetKind::Picture) {
    render::DecodedImage d = render::image_decode(body, {kPictureLimit, kPictureMaxSide});
    if (!d.image) {
      reply.state = NetState::Failed;
      reply.error = "not a picture: " + d.error;
      return;
    }
    reply.picture = std::move(d.image);
  } else {
    reply.body = std::move(body);
  }
  reply.state = NetState::Done;
}

// The limit counts bytes read, not written: an escape byte counts as one but prints as the four
// characters \x1b.
std::string printable(std::string_view text, size_t limit) {
  std::string out;
  for (size_t i = 0; i < text.size() && i < limit; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (c < 0x20 || c == 0x7f)
      out += fmt::format("\\x{:02x}", c);
    else
      out += static_cast<char>(c);
  }
  if (text.size() > limit) out += fmt::format("... ({} bytes)", text.size());
  return out;
}

}  // namespace reef
