#include <emscripten.h>

#include "app/frame_loop.hpp"

namespace reef::app {

namespace {

struct PageLoop {
  std::function<bool()> next_frame;
  std::function<int()> finish;
};

void page_frame(void* arg) {
  auto* loop = static_cast<PageLoop*>(arg);
  if (loop->next_frame()) return;
  const int code = loop->finish();
  emscripten_cancel_main_loop();
  delete loop;
  emscripten_force_exit(code);
}

}  // namespace

int run_frames(std::function<bool()> next_frame, std::function<int()> finish) {
  // Under Node (the tests' runs) nothing waits for a frame: the loop runs straight through.
  if (!emscripten_run_script_int("typeof window !== 'undefined'")) {
    while (next_frame()) {
    }
    return finish();
  }
  emscripten_set_main_loop_arg(page_frame, new PageLoop{std::move(next_frame), std::move(finish)}, 0, true);
  return 0;
}

}  // namespace reef::app
