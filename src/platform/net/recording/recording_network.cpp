/*
 * Plays the network from prepared answers, so that code using it runs without a connection. A
 * request waits in a list until begin_frame settles it under the same address and size rules as a
 * real transfer, while held addresses stay in the list.
 */
#include "platform/net/recording/recording_network.hpp"

#include "platform/runtime/runtime.hpp"

namespace reef {

void RecordingNetwork::answer(std::string url, long status, std::vector<uint8_t> body) {
  answers_[std::move(url)] = {status, std::move(body)};
}

void RecordingNetwork::answer(std::string url, long status, std::string_view text) {
  answer(std::move(url), status, std::vector<uint8_t>(text.begin(), text.end()));
}

NetReplyRef RecordingNetwork::get(std::string_view url, NetKind kind) {
  // This list is a lasting record; the entry in pending_ goes once it is settled.
  requests_.push_back({std::string(url), kind});
  auto reply = std::make_shared<NetReply>();
  pending_.push_back({reply, std::string(url), kind});
  return reply;
}

void RecordingNetwork::begin_frame(Runtime&) {
  std::vector<Pending> still;
  for (Pending& p : pending_) {
    if (held_.contains(p.url)) {
      still.push_back(std::move(p));
      continue;
    }
    auto it = answers_.find(p.url);
    // Comes before the lookup result is used, so a refused address fails even if an answer was set
    // for it.
    if (std::string why = refuse_address(p.url); !why.empty()) {
      p.reply->state = NetState::Failed;
      p.reply->error = why;
    } else if (it == answers_.end()) {
      p.reply->state = NetState::Failed;
      p.reply->error = "no network";
    } else if (p.kind != NetKind::Probe &&
               it->second.body.size() > (p.kind == NetKind::Text ? kTextLimit : kPictureLimit)) {
      p.reply->state = NetState::Failed;
      p.reply->error = "the answer is too large";
    } else {
      settle_reply(*p.reply, p.kind, it->second.status, it->second.body);
    }
  }
  // Held requests keep their order for the next frame.
  pending_ = std::move(still);
}

bool RecordingNetwork::open_in_browser(std::string_view url) {
  if (!refuse_address(url).empty()) return false;
  opened_.emplace_back(url);
  return true;
}

}  // namespace reef
