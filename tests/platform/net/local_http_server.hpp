#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for the network tests: fixed answers by path, and paths that
// never answer. Each connection runs on its own thread; stopping closes them all.
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace reef::testing {

class LocalHttpServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    std::string headers;      // extra header lines, each ending in "\r\n"
    bool send_length = true;  // false: the body ends when the connection closes
    bool hang = false;        // read the request, then never answer
  };
  static Route ok(std::string body) { return {200, std::move(body), {}, true, false}; }
  static Route streamed(std::string body) { return {200, std::move(body), {}, false, false}; }
  static Route redirect(std::string location) {
    return {302, {}, "Location: " + location + "\r\n", true, false};
  }
  static Route hanging() { return {200, {}, {}, true, true}; }

  LocalHttpServer();
  ~LocalHttpServer();

  void route(std::string path, Route r);
  // "http://127.0.0.1:PORT" + path.
  std::string url(std::string_view path) const;
  int requests() const;

 private:
  void accept_loop();
  void serve(int fd);

  int listen_fd_ = -1;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stop_ = false;
  int requests_ = 0;
  std::map<std::string, Route, std::less<>> routes_;
  std::vector<std::thread> connections_;
  std::vector<int> open_fds_;
  std::thread acceptor_;
};

}  // namespace reef::testing
