#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "headless_fixture.hpp"

namespace reef::render {
namespace {

class RenderWindow : public test::Headless {
 protected:
  static void push_key(SDL_Scancode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = key;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }
};

// Every polled event reaches the handler; F11 flips fullscreen (held keys repeat, so repeats do not)
// and reports it for the settings store; a quit event raises the flag.
TEST_F(RenderWindow, EventsAreForwardedAndF11AndQuitAreHandled) {
  int keys = 0;
  std::vector<WindowState> changes;
  r().events_set_handler([&](const SDL_Event& e) { keys += e.type == SDL_KEYDOWN; });
  r().window_set_change_handler([&](const WindowState& s) { changes.push_back(s); });
  WindowState before = r().window_state();
  EXPECT_EQ(before, (WindowState{kWidth, kHeight, false}));

  push_key(SDL_SCANCODE_F11);
  push_key(SDL_SCANCODE_F11, true);
  push_key(SDL_SCANCODE_W);
  r().events_poll();
  EXPECT_EQ(keys, 3);
  EXPECT_TRUE(r().window_state().fullscreen);
  ASSERT_FALSE(changes.empty());
  EXPECT_TRUE(changes.back().fullscreen);
  EXPECT_EQ(changes.back().width, kWidth) << "the windowed size is kept for when fullscreen ends";

  push_key(SDL_SCANCODE_F11);
  r().events_poll();
  EXPECT_FALSE(r().window_state().fullscreen);
  EXPECT_FALSE(changes.back().fullscreen);

  EXPECT_FALSE(r().quit_requested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  r().events_poll();
  EXPECT_TRUE(r().quit_requested());
  r().events_set_handler(nullptr);
  r().window_set_change_handler(nullptr);
}

TEST_F(RenderWindow, ExposesTheNativeWindowAndDrawableSize) {
  EXPECT_NE(r().window_native(), nullptr);
  EXPECT_EQ(r().frame_size(), (PixelSize{kWidth, kHeight}));
}

// Sets environment variables for one scope, then puts back what was there.
class ScopedEnv {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A window that cannot be opened (here: a video driver that does not exist) falls back to headless
// rendering with one error line, and still draws. (The next step, headless to none, needs Mesa to
// find no driver at all, and Mesa leaks on that path from a library it unloads again, so it is not
// run here.)
TEST(RenderFallback, WindowFailureFallsBackToHeadless) {
  test::use_interpreting_rasterizer();
  Log log;
  log.set_stderr(false);
  log.set_capture(true);
  RenderSettings settings;
  settings.width = 32;
  settings.height = 24;
  std::unique_ptr<Renderer> r;
  {
    ScopedEnv env;
    env.set("SDL_VIDEODRIVER", "no-such-driver");
    r = renderer_create(settings, log);
  }
  ASSERT_EQ(r->mode(), RenderMode::Headless);
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_TRUE(log.contains("cannot open a window"));
  r->frame_begin({}, {});
  r->capture_request();
  r->frame_present();
  std::optional<Image> shot = r->capture_take();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->size(), (PixelSize{32, 24}));
}

}  // namespace
}  // namespace reef::render
