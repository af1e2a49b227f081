// Cross-promotion in the menu: the delayed banner, the probe and downloads against the recording
// network, and what a failed or hostile answer may not do.
#include <gtest/gtest.h>

#include <set>

#include "bridges/ExampleClass.hpp"
#include "bridges/WebTextFileChecker.hpp"
#include "platform/host/host_settings.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/ui/widgets/memory_pictures.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;

namespace {

// Stands in for the daily-reward panel: counts the pop-ups asked of it.
class PopUpCounter : public Component {
 public:
  // Starts at 0 with every scene load, since the component is built anew, so a count always refers
  // to the current load.
  int asked = 0;
  void ref_OpenPoPUP() { ++asked; }
};
// Makes the method callable by name, which is how the message reaches it. An object without this
// component, like "Deaf" in the picture scene, has no receiver for it.
REEF_COMPONENT(PopUpCounter) { t.op("ref_OpenPoPUP", &PopUpCounter::ref_OpenPoPUP); }

// The Image starts disabled so that a test can see the moment the banner is turned on. The checker
// points at the Image on its own object and sends its pop-up request to "Daily".
constexpr const char* kBannerScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Banner", "components": [{"type": "UiRect"}, {"type": "Image", "enabled": false, "sprite": "textures/checker.png"},
      {"type": "WebTextFileChecker", "img": "@Canvas/Banner", "target": "@Daily"}]}]},
  {"name": "Daily", "components": [{"type": "PopUpCounter"}]}]})";

constexpr const char* kPictureScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Promo", "components": [{"type": "UiRect"}, {"type": "Image", "sprite": "textures/sand.png"},
      {"type": "ExampleClass", "img": "@Canvas/Promo", "target": "@Daily"}]}]},
  {"name": "Daily", "components": [{"type": "PopUpCounter"}]},
  {"name": "Deaf"}]})";

// The components build these addresses from the server in the settings. They must match exactly,
// because the recording network gives its answers by address.
const std::string kBanner = "https://promo.test/gamelinks/gameimage.jpg";
const std::string kLink = "https://promo.test/gamelinks/tarvosk/gameurl.txt";
const std::string kZombies = "https://promo.test/gamelinks/zombies.jpg";
const std::string kProbe = "https://probe.test/";

// Makes a valid one-colour picture with three bytes per pixel: 12 by 8 gives 288 bytes, all 90.
// The size_t cast keeps the product out of int arithmetic.
std::vector<uint8_t> png(int w, int h) {
  return render::png_encode({w, h, 3, std::vector<uint8_t>(size_t(w) * h * 3, 90)});
}

struct PromotionTest : ::testing::Test {
  reef::testing::TestGame game;
  // Shared with the game, so a test that writes through this pointer changes the settings the
  // components read, even after SetUp.
  std::shared_ptr<HostSettings> settings = std::make_shared<HostSettings>();

  void SetUp() override {
    settings->promotion_server = "https://promo.test";
    settings->probe = kProbe;
    settings->promoted_game = "https://store.test/promoted";
    game.rt().set_service<HostSettings>(settings);
  }
  WebTextFileChecker& checker() { return *game.get<WebTextFileChecker>("Canvas/Banner"); }
  Image& image(const char* path) { return *game.get<Image>(path); }
  int popups() { return game.get<PopUpCounter>("Daily")->asked; }
  // Looks up the picture by the texture path the Image has now. The result is null while the Image
  // still shows an asset of the scene, which is how the tests tell a downloaded picture from the
  // original.
  const MemoryPicture* shown(const char* path) {
    return memory_pictures(game.rt()).find(image(path).sprite.texture.path);
  }
};

}  // namespace

// Twelve fixed seeds make the random delay repeatable, and the set of whole seconds seen must be
// exactly 4, 5 and 6. The wait gives up at 7 seconds, so a banner that never comes puts a 7 in the
// set and fails the test instead of hanging it.
TEST_F(PromotionTest, TheBannerAndThePopUpComeFourToSixSecondsAfterTheMenuOpensOnce) {
  std::set<int> delays;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    reef::testing::TestGame run(REEF_SOURCE_DIR "/assets", {.seed = seed});
    ASSERT_TRUE(run.load(kBannerScene));
    auto* banner = run.get<Image>("Canvas/Banner");
    while (!banner->enabled() && run.rt().time().time < 7) run.frames(1);
    delays.insert(static_cast<int>(run.rt().time().time));  // the frame after the whole second
    // Even a banner that came at 4 seconds is followed to 9, beyond the whole range of delays, so
    // a repeated pop-up in that time would raise the count to 2.
    run.seconds(5);
    EXPECT_EQ(run.get<PopUpCounter>("Daily")->asked, 1);
  }
  EXPECT_EQ(delays, (std::set<int>{4, 5, 6}));
}

// No answer is registered, so the probe fails. The single request after five frames shows that it
// is not retried at once and that no download follows it.
TEST_F(PromotionTest, WithNoNetworkTheProbeStopsAndNothingElseChanges) {
  ASSERT_TRUE(game.load(kBannerScene));
  Sprite before = image("Canvas/Banner").sprite;
  checker().checkInternetConnection();
  game.frames(5);
  ASSERT_EQ(game.net().requests().size(), 1u);
  EXPECT_EQ(game.net().requests()[0].url, kProbe);
  EXPECT_TRUE(game.logged("no connection: no network"));
  EXPECT_EQ(image("Canvas/Banner").sprite, before);
  EXPECT_EQ(popups(), 0);
}

TEST_F(PromotionTest, AfterTheProbeTheBannerPictureIsDownloadedAndShown) {
  // Follows the whole chain: the probe's 200 starts the banner download, the bytes are decoded,
  // the Image gets the new picture, and the pop-up is asked for.
  game.net().answer(kProbe, 200, "");
  game.net().answer(kBanner, 200, png(12, 8));
  ASSERT_TRUE(game.load(kBannerScene));
  checker().checkInternetConnection();
  game.frames(5);
  const MemoryPicture* picture = shown("Canvas/Banner");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 12);
  EXPECT_EQ(picture->height, 8);
  EXPECT_EQ(image("Canvas/Banner").sprite.pivot, (Vec2{0, 0}));
  // Five frames are far shorter than the four-second delay, so this pop-up comes from the download
  // and not from the timer.
  EXPECT_EQ(popups(), 1);
  // A second download replaces the picture and lets the first one go.
  checker().CallFinal();
  game.frames(3);
  // A picture that was not released would leave 2 here, and memory would grow with each download.
  EXPECT_EQ(memory_pictures(game.rt()).size(), 1u);
}

TEST_F(PromotionTest, AFailedBannerDownloadKeepsTheScenePicture) {
  // The status alone does not decide: 404 fails at once, while 200 fails only when its bytes
  // cannot be decoded. Both must end in the same log line, with no pop-up and the scene's picture
  // in place.
  for (int status : {404, 200}) {  // 200 with bytes that are no picture
    SCOPED_TRACE(status);
    game.log().clear_captured();
    game.net().answer(kBanner, status, "<html>oops</html>");
    ASSERT_TRUE(game.load(kBannerScene));
    checker().CallFinal();
    game.frames(3);
    EXPECT_EQ(image("Canvas/Banner").sprite.texture.path, "textures/checker.png");
    EXPECT_TRUE(game.logged("PLEASE ADD IMAGE TO SERVER"));
    EXPECT_EQ(popups(), 0);
  }
}

TEST_F(PromotionTest, TheLinkTextIsKeptAsItCameAndNeverOpened) {
  // Blanks, an escape character and a line end are in the text on purpose. callLink must hold them
  // byte for byte, while the log shows the control characters as visible escapes, so that a
  // downloaded text cannot act on a terminal.
  const std::string link = "  https://evil.test/\x1b[2J game \r\n";
  game.net().answer(kLink, 200, link);
  ASSERT_TRUE(game.load(kBannerScene));
  checker().Check();
  game.frames(3);
  EXPECT_EQ(checker().callLink, link);
  EXPECT_TRUE(game.logged("Found ... ==>  https://evil.test/\\x1b[2J game \\r\\n<=="));
  EXPECT_TRUE(game.logged("Ok hai"));
  EXPECT_TRUE(game.net().opened().empty());
  checker().OpenRealLink();  // the settings' page, whatever the download said
  EXPECT_EQ(game.net().opened(), std::vector<std::string>{"https://store.test/promoted"});
}

TEST_F(PromotionTest, EmptyAddressesTurnTheFeaturesOffAndSaySoOnce) {
  *settings = HostSettings{};
  ASSERT_TRUE(game.load(kBannerScene));
  // The second round is what tests "once": each feature is asked for twice, yet its line may
  // appear a single time.
  for (int i = 0; i < 2; ++i) {
    checker().checkInternetConnection();
    checker().Check();
    checker().OpenRealLink();
  }
  game.frames(3);
  EXPECT_TRUE(game.net().requests().empty());
  EXPECT_TRUE(game.net().opened().empty());
  for (const char* feature : {"promotion banner", "connectivity probe", "promotion link", "promoted game"}) {
    int lines = 0;
    // Counts lines equal to the whole text, because a yes-or-no search of the log would not notice
    // a repeated one.
    for (const LogLine& l : game.log().captured())
      lines += l.text == std::string(feature) + ": off (no address in the settings)";
    EXPECT_EQ(lines, 1) << feature;
  }
}

// The pop-up does not depend on the download: a picture, a 500 and undecodable bytes each lead to
// one request. Only the picture and the "ok imageDone" line depend on the result.
TEST_F(PromotionTest, ThePromotionPictureAsksForThePopUpWhateverTheDownloadGave) {
  struct Case {
    const char* name;
    long status;
    std::vector<uint8_t> body;
    bool shown;
  } cases[] = {{"a picture", 200, png(5, 7), true},
               {"an error page", 500, {'n', 'o'}, false},
               {"not a picture", 200, {1, 2, 3}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes the place of the previous row's answer for the same address, so it has to come before
    // the load that starts the download.
    game.net().answer(kZombies, c.status, c.body);
    ASSERT_TRUE(game.load(kPictureScene));
    game.frames(3);
    EXPECT_EQ(shown("Canvas/Promo") != nullptr, c.shown);
    if (!c.shown) {
      EXPECT_EQ(image("Canvas/Promo").sprite.texture.path, "textures/sand.png");
    }
    EXPECT_EQ(game.logged("ok imageDone"), c.shown);
    EXPECT_EQ(popups(), 1);
    // The first row logs "ok imageDone"; left in the log, it would make the two failing rows look
    // successful.
    game.log().clear_captured();
  }
}

TEST_F(PromotionTest, APromotionPictureWithoutAReceiverLogsIt) {
  ASSERT_TRUE(game.load(kPictureScene));
  auto* promo = game.get<ExampleClass>("Canvas/Promo");
  // The target is changed before the first frame, so the message already goes to the object that
  // cannot take it. No answer is registered for the picture either, so the message is sent after a
  // failed download.
  promo->target = ObjectRef(game.find("Deaf"));
  game.frames(3);
  EXPECT_TRUE(game.logged("message \"ref_OpenPoPUP\" to \"Deaf\" has no receiver"));
  EXPECT_EQ(popups(), 0);
}
