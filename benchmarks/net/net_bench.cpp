// What the network costs a frame while transfers wait on a server that never answers: the frame
// only collects finished replies, so the cost stays flat however many transfers are waiting.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/net/curl/curl_network.hpp"
#include "platform/runtime/runtime.hpp"

namespace {

// A socket on 127.0.0.1 that takes connections into its backlog and never reads or answers.
struct SilentServer {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  SilentServer() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 256);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
  }
  ~SilentServer() { ::close(fd); }
};

void BM_NetworkFrameWhileServerHangs(benchmark::State& state) {
  reef::Runtime rt;
  rt.log().set_stderr(false);
  SilentServer server;
  reef::CurlNetwork net(rt.log(), {.connect_timeout_seconds = 60, .total_timeout_seconds = 60});
  std::vector<reef::NetReplyRef> replies;
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port) + "/gamelinks/gameimage.jpg";
  for (int64_t i = 0; i < state.range(0); ++i) replies.push_back(net.get(url, reef::NetKind::Picture));
  for (auto _ : state) {
    net.begin_frame(rt);
    benchmark::DoNotOptimize(replies.front()->pending());
  }
  state.counters["waiting"] = static_cast<double>(net.active());
}
BENCHMARK(BM_NetworkFrameWhileServerHangs)->Arg(1)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
