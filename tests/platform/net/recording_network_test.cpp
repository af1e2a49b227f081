// The recording twin answers as the test says, a frame later, and settles replies like the real one.
#include "platform/net/recording/recording_network.hpp"

#include <gtest/gtest.h>

#include "platform/runtime/runtime.hpp"

using namespace reef;

TEST(RecordingNetwork, AnswersWhatItIsToldAndFailsTheRest) {
  Runtime rt;
  auto net = std::make_shared<RecordingNetwork>();
  rt.add_system(net);
  net->answer("https://promo.test/a.txt", 200, "hello");
  // "junk" is not a picture, so get() with NetKind::Picture must fail although the status is 200.
  net->answer("https://promo.test/b.jpg", 200, "junk");
  net->hold("https://promo.test/slow.txt");
  NetReplyRef a = net->get("https://promo.test/a.txt", NetKind::Text);
  NetReplyRef b = net->get("https://promo.test/b.jpg", NetKind::Picture);
  NetReplyRef none = net->get("https://elsewhere.test/", NetKind::Probe);
  NetReplyRef slow = net->get("https://promo.test/slow.txt", NetKind::Text);
  // Even an answer set in advance stays pending until the next frame.
  EXPECT_TRUE(a->pending());
  rt.frame();
  EXPECT_EQ(a->text(), "hello");
  EXPECT_TRUE(b->failed());
  EXPECT_EQ(none->error, "no network");
  EXPECT_TRUE(slow->pending());
  // The unanswered and the held request count too, not just the two with answers.
  EXPECT_EQ(net->requests().size(), 4u);
  EXPECT_TRUE(net->open_in_browser("https://store.test/game"));
  // A refused address returns false and is not added to opened(), as the next check shows.
  EXPECT_FALSE(net->open_in_browser("javascript:alert(1)"));
  EXPECT_EQ(net->opened(), std::vector<std::string>{"https://store.test/game"});
}

TEST(NetText, PrintableEscapesControlsAndTruncates) {
  // Newline and tab get short escapes, while the ESC byte is written in hex.
  EXPECT_EQ(printable("a\nb\x1b[31m\t"), "a\\nb\\x1b[31m\\t");
  // The limit of 4 counts kept characters; the note gives the full length.
  EXPECT_EQ(printable(std::string(10, 'x'), 4), "xxxx... (10 bytes)");
}
