#pragma once
// The tests' network, and the null twin when it is given no answers: every request is kept, an
// address with an answer set gets it in the next frame, any other fails as with no network.
// Addresses given to the browser are kept, never opened.
#include <map>
#include <vector>

#include "platform/net/network.hpp"

namespace reef {

class RecordingNetwork : public Network {
 public:
  struct Request {
    std::string url;
    NetKind kind;
  };

  // The answer `url` gets from now on: an HTTP status and a body.
  void answer(std::string url, long status, std::vector<uint8_t> body);
  void answer(std::string url, long status, std::string_view text);
  // Requests of `url` stay pending until answered.
  void hold(std::string url) { held_.emplace(std::move(url), true); }
  void release(const std::string& url) { held_.erase(url); }

  const std::vector<Request>& requests() const { return requests_; }
  const std::vector<std::string>& opened() const { return opened_; }

  NetReplyRef get(std::string_view url, NetKind kind) override;
  bool open_in_browser(std::string_view url) override;
  size_t active() const override { return pending_.size(); }
  void begin_frame(Runtime& rt) override;

 private:
  struct Answer {
    long status;
    std::vector<uint8_t> body;
  };
  struct Pending {
    std::shared_ptr<NetReply> reply;
    std::string url;
    NetKind kind;
  };
  std::map<std::string, Answer, std::less<>> answers_;
  std::map<std::string, bool, std::less<>> held_;
  std::vector<Request> requests_;
  std::vector<Pending> pending_;
  std::vector<std::string> opened_;
};

}  // namespace reef
