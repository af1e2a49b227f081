// The animation step's cost per frame: clip players that are always mid cross-fade, so both of
// their clips are sampled and blended on every animated object each frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation.hpp"
#include "platform/engine/engine_wiring.hpp"
#include "platform/runtime/runtime.hpp"

using namespace reef;

namespace {

constexpr int kFadeFrames = 30;  // a fade of 0.5 s at 60 frames a second, started as the last ends

// A looping clip of the root and three children ("Body", "Body/Head", "Body/Arm"), five keys per channel.
std::shared_ptr<const AnimClip> stride_clip(const std::string& name, float phase) {
  auto clip = std::make_shared<AnimClip>();
  clip->name = name;
  clip->length = 1;
  clip->wrap = WrapMode::Loop;
  for (const char* path : {"", "Body", "Body/Head", "Body/Arm"}) {
    AnimTrack track;
    track.path = path;
    for (int k = 0; k <= 4; ++k) {
      float t = k * 0.25f;
      track.position.push_back({t, {phase, 0.1f * k, 0}});
      track.rotation.push_back({t, Quat::euler(10.0f * k + phase, 20.0f * k, 0)});
      if (track.path == "Body/Arm") track.scale.push_back({t, {1, 1 + 0.05f * k, 1}});
    }
    clip->tracks.push_back(std::move(track));
  }
  return clip;
}

void ClipPlayersCrossFade(benchmark::State& state) {
  Runtime rt;
  rt.log().set_stderr(false);
  Engine engine = wire_engine(rt, {.render = {.mode = render::RenderMode::Off}});
  auto walk = stride_clip("Walk", 0), run = stride_clip("Run", 1);
  const std::string names[2] = {"Walk", "Run"};
  std::vector<Animation*> players;
  for (int64_t i = 0; i < state.range(0); ++i) {
    SceneObject& root = rt.create_object("Enemy");
    SceneObject& body = rt.create_object("Body", &root);
    rt.create_object("Head", &body);
    rt.create_object("Arm", &body);
    auto* anim = root.add_component<Animation>();
    anim->add_clip(walk);
    anim->add_clip(run);
    anim->play(names[0]);
    players.push_back(anim);
  }
  rt.frame();
  int frame = 0, next = 1;
  for (auto _ : state) {
    if (frame++ % kFadeFrames == 0) {
      for (Animation* a : players) a->cross_fade(names[next], kFadeFrames / 60.0f);
      next = 1 - next;
    }
    rt.frame();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel("players per frame");
}
BENCHMARK(ClipPlayersCrossFade)->Arg(10)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
