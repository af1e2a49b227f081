// The libcurl network against a server on 127.0.0.1 that the test starts: answers arrive in a
// later frame, failures are reported as failures, caps and time-outs hold while frames run on.
#include "platform/net/curl/curl_network.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/runtime/runtime.hpp"
#include "tests/platform/net/local_http_server.hpp"

using namespace reef;
using reef::testing::LocalHttpServer;

namespace {

// Three bytes per pixel, all 200, so 6 by 4 takes 72 bytes. The width is widened to size_t first
// so that the product is not computed in int.
std::string png_of(int w, int h) {
  render::Image img{w, h, 3, std::vector<uint8_t>(size_t(w) * h * 3, 200)};
  auto bytes = render::png_encode(img);
  return {bytes.begin(), bytes.end()};
}

// A PNG header that claims a size, with no pixels behind it.
std::string png_header_claiming(uint32_t w, uint32_t h) {
  // Starts from a real 1 by 1 picture and overwrites the size in its header. Width sits at byte
  // 16, after the 8-byte signature and the chunk's length and type, and height at byte 20, both
  // with the highest byte first: 5000 becomes 00 00 13 88.
  std::string png = png_of(1, 1);
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(w >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(h >> (24 - 8 * i));
  }
  return png;
}

struct CurlNetworkTest : ::testing::Test {
  Runtime rt;
  LocalHttpServer server;
  std::shared_ptr<CurlNetwork> net;
  int frames = 0;

  void SetUp() override { start({.connect_timeout_seconds = 2, .total_timeout_seconds = 5}); }
  // A test may call this again for its own time limits; net then points to the newest network, and
  // requests go through that one.
  void start(NetConfig config) {
    net = std::make_shared<CurlNetwork>(rt.log(), config);
    rt.add_system(net);
  }
  // Runs frames until the reply is settled (10 s of wall time at most).
  void settle(const NetReplyRef& reply) {
    // Real time is used because the server answers in real time, however fast frames run. Reaching
    // the limit is not reported here, so callers check the reply themselves.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (reply->pending() && std::chrono::steady_clock::now() < until) {
      rt.frame();
      ++frames;
    }
  }
};

}  // namespace

TEST_F(CurlNetworkTest, AnswersArriveInALaterFrameAndFailuresSaySo) {
  // One byte over the limit, the smallest body that must be refused. It is served both as a plain
  // answer and as a streamed one.
  const std::string big_text(kTextLimit + 1, 'x');
  server.route("/pic.png", LocalHttpServer::ok(png_of(6, 4)));
  server.route("/gameurl.txt", LocalHttpServer::ok("  https://example.com/game \r\n"));
  server.route("/garbage.jpg", LocalHttpServer::ok("\x01\x02 definitely not a picture"));
  server.route("/huge.png", LocalHttpServer::ok(png_header_claiming(5000, 10)));
  server.route("/big.txt", LocalHttpServer::ok(big_text));
  server.route("/stream.txt", LocalHttpServer::streamed(big_text));
  server.route("/moved", LocalHttpServer::redirect("/gameurl.txt"));
  server.route("/to-ftp", LocalHttpServer::redirect("ftp://127.0.0.1/x"));
  server.route("/loop", LocalHttpServer::redirect("/loop"));

  struct Case {
    const char* path;
    NetKind kind;
    bool ok;
    // An empty part is found in any string, so those cases check only whether the reply failed,
    // not the wording.
    const char* error_part;
  } cases[] = {
      {"/pic.png", NetKind::Picture, true, ""},
      {"/gameurl.txt", NetKind::Text, true, ""},
      {"/moved", NetKind::Text, true, ""},
      {"/missing.txt", NetKind::Text, false, "HTTP 404"},
      {"/missing.txt", NetKind::Probe, true, ""},  // any answer is an answer
      {"/garbage.jpg", NetKind::Picture, false, "not a picture"},
      {"/huge.png", NetKind::Picture, false, "pixel limit"},
      {"/big.txt", NetKind::Text, false, "larger than 65536 bytes"},
      {"/stream.txt", NetKind::Text, false, "larger than 65536 bytes"},
      {"/to-ftp", NetKind::Text, false, ""},
      {"/loop", NetKind::Text, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    NetReplyRef reply = net->get(server.url(c.path), c.kind);
    // No frame has run since the request, so the reply must still be open, even if the server has
    // already answered.
    EXPECT_TRUE(reply->pending());
    settle(reply);
    ASSERT_FALSE(reply->pending());
    EXPECT_EQ(reply->failed(), !c.ok) << reply->error;
    EXPECT_NE(reply->error.find(c.error_part), std::string::npos) << reply->error;
  }
  // Both requests are started before either is settled, so two transfers are under way together.
  NetReplyRef pic = net->get(server.url("/pic.png"), NetKind::Picture);
  NetReplyRef text = net->get(server.url("/gameurl.txt"), NetKind::Text);
  settle(pic);
  settle(text);
  ASSERT_TRUE(pic->picture);
  EXPECT_EQ(pic->picture->width, 6);
  EXPECT_EQ(pic->picture->height, 4);
  // The spaces and line ending come back as sent; trimming is left to the caller.
  EXPECT_EQ(text->text(), "  https://example.com/game \r\n");
  EXPECT_EQ(net->active(), 0u);
}

TEST_F(CurlNetworkTest, AddressesOtherThanHttpAreRefusedWithoutAskingAnyone) {
  // Other schemes, an empty address, addresses without a host, and a space or line break inside
  // one.
  for (const char* bad : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "http://", "https:///path",
                          "http://127.0.0.1/a b", "gopher://x", "http://x\n/y"}) {
    SCOPED_TRACE(bad);
    NetReplyRef reply = net->get(bad, NetKind::Text);
    // One frame is enough for a refusal to show, as there is no answer to wait for.
    rt.frame();
    EXPECT_TRUE(reply->failed());
    EXPECT_FALSE(net->open_in_browser(bad));
  }
  EXPECT_EQ(server.requests(), 0);
}

TEST_F(CurlNetworkTest, AServerThatNeverAnswersTimesOutWhileFramesRunOn) {
  // The total limit of half a second is shorter than the connect limit, so it is the one that ends
  // this request.
  start({.connect_timeout_seconds = 1, .total_timeout_seconds = 0.5});
  server.route("/hang", LocalHttpServer::hanging());
  NetReplyRef reply = net->get(server.url("/hang"), NetKind::Picture);
  settle(reply);
  EXPECT_TRUE(reply->failed());
  EXPECT_NE(reply->error.find("timed out"), std::string::npos) << reply->error;
  // Half a second of waiting took many frames: none of them waited for the server.
  EXPECT_GT(frames, 100);
}

TEST_F(CurlNetworkTest, ClosingWithTransfersRunningEndsThemQuietly) {
  server.route("/hang", LocalHttpServer::hanging());
  NetReplyRef reply = net->get(server.url("/hang"), NetKind::Text);
  // Lets the transfer get going, so that the network is closed with work still in hand.
  rt.frame();
  // The runtime lets go of the network first, then the test drops its own pointer.
  rt.remove_system(net.get());
  net.reset();
  // The reply outlives the network and can still be read. It stays pending, so code waiting on it
  // is told of neither success nor failure.
  EXPECT_TRUE(reply->pending());
}
