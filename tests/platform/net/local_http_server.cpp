/*
 * Serves canned HTTP answers over a loopback socket, picking each by the path in the request. The
 * constructor binds, listens and starts an acceptor thread, which gives every accepted socket its
 * own thread in serve(); that reads one request, looks up its route, sends one answer and closes.
 * One mutex guards the routes, the request count, the stop flag and the lists of threads and open
 * sockets. Stopping has to wake threads blocked on a socket or on the condition variable before
 * joining them.
 */
#include "tests/platform/net/local_http_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace reef::testing {

LocalHttpServer::LocalHttpServer() {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname reads back below.
  addr.sin_port = 0;
  if (listen_fd_ < 0 || ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_fd_, 16) != 0)
    throw std::runtime_error("cannot listen on 127.0.0.1");
  socklen_t len = sizeof addr;
  ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { accept_loop(); });
}

LocalHttpServer::~LocalHttpServer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    // Shutdown wakes a blocked recv or send but leaves the descriptor for serve() to close.
    for (int fd : open_fds_) ::shutdown(fd, SHUT_RDWR);
  }
  stopped_.notify_all();
  ::shutdown(listen_fd_, SHUT_RDWR);
  // The acceptor is joined first because it appends to connections_; after that the list can be
  // walked without the lock.
  acceptor_.join();
  for (auto& t : connections_) t.join();
  ::close(listen_fd_);
}

void LocalHttpServer::route(std::string path, Route r) {
  std::lock_guard lock(mutex_);
  routes_[std::move(path)] = std::move(r);
}

std::string LocalHttpServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int LocalHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LocalHttpServer::accept_loop() {
  for (;;) {
    pollfd p{listen_fd_, POLLIN, 0};
    // The 50 ms timeout gets stop_ checked even when no client connects.
    if (::poll(&p, 1, 50) < 0) return;
    std::lock_guard lock(mutex_);
    if (stop_) return;
    if (!(p.revents & POLLIN)) continue;
    int fd = ::accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) continue;
    open_fds_.push_back(fd);
    connections_.emplace_back([this, fd] { serve(fd); });
  }
}

void LocalHttpServer::serve(int fd) {
  std::string request;
  char buf[2048];
  while (request.find("\r\n\r\n") == std::string::npos) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    request.append(buf, static_cast<size_t>(n));
  }
  // For "GET /a HTTP/1.0" start is 4 and the path is "/a". With no space at all, npos + 1 wraps to
  // 0 and the whole text becomes the path.
  size_t start = request.find(' ') + 1;
  std::string path = request.substr(start, request.find(' ', start) - start);
  Route r{404, "not found", {}, true, false};
  {
    std::unique_lock lock(mutex_);
    ++requests_;
    // The route is copied so that sending needs no lock.
    if (auto it = routes_.find(path); it != routes_.end()) r = it->second;
    if (r.hang) stopped_.wait(lock, [this] { return stop_; });
  }
  if (!r.hang) {
    std::string head = "HTTP/1.0 " + std::to_string(r.status) + " X\r\n" + r.headers;
    if (r.send_length) head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    std::string answer = head + "Connection: close\r\n\r\n" + r.body;
    for (size_t sent = 0; sent < answer.size();) {
      ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
  }
  std::lock_guard lock(mutex_);
  // The number leaves the list before close, so the destructor cannot shut down a reused
  // descriptor.
  std::erase(open_fds_, fd);
  ::close(fd);
}

}  // namespace reef::testing
