#pragma once
// The network on libcurl: transfers run on a worker thread of their own (its multi handle waits on
// the sockets), pictures are decoded there too, and each frame only collects what has finished.
// Certificates are checked, only http and https are spoken, time-outs and size caps apply.
#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/net/network.hpp"

namespace reef {

class CurlNetwork : public Network {
 public:
  CurlNetwork(Log& log, NetConfig config);
  ~CurlNetwork() override;

  NetReplyRef get(std::string_view url, NetKind kind) override;
  bool open_in_browser(std::string_view url) override;
  size_t active() const override { return waiting_.size(); }
  void begin_frame(Runtime& rt) override;

 private:
  struct Job {
    uint64_t id;
    std::string url;
    NetKind kind;
  };
  struct Finished {
    uint64_t id;
    NetReply reply;
  };
  struct Worker;

  Log& log_;
  std::unique_ptr<Worker> worker_;
  uint64_t next_id_ = 1;
  // Main thread only.
  std::unordered_map<uint64_t, std::shared_ptr<NetReply>> waiting_;
  std::vector<std::pair<std::shared_ptr<NetReply>, std::string>> refused_;  // fail in the next frame
  std::vector<pid_t> browsers_;
};

}  // namespace reef
