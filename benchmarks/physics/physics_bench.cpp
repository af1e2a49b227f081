// Physics workloads. MoverRayStep: enemies walking a floor among boxes, each looking ahead with one
// ray per step; a step is every mover's simple move and ray, then the world step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/physics/physics.hpp"

namespace reef {
namespace {

constexpr float kDt = 0.02f;
constexpr float kSpeed = 3.5f;
constexpr float kTurnRate = 0.25f;  // share of the way to the wanted heading turned per step

struct Walker {
  MoverId id;
  Vec3 spawn;
  int corner = 0;
  Vec3 heading = Vec3::forward();
};

// Corners of the 6 m square around the spawn point, walked in turn.
Vec3 corner_of(const Walker& w) {
  static constexpr Vec3 kCorners[] = {{3, 0, 3}, {3, 0, -3}, {-3, 0, -3}, {-3, 0, 3}};
  return w.spawn + kCorners[w.corner];
}

class Scene {
 public:
  explicit Scene(int movers) : physics_(make_bullet_physics(log_)) {
    log_.set_stderr(false);
    ColliderDef floor;
    floor.shape = Shape::box({400, 1, 400});
    floor.pose.position = {0, -0.5f, 0};
    physics_->collider_create(floor);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-50, 50), turn(0, 360);
    for (int i = 0; i < 20; ++i) {
      ColliderDef box;
      box.shape = Shape::box({2, 2, 2});
      box.pose = {{across(rng), 1, across(rng)}, Quat::euler(0, turn(rng), 0)};
      physics_->collider_create(box);
    }
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(movers))));
    for (int i = 0; i < movers; ++i) {
      MoverDef def;
      def.radius = 0.4f;
      def.height = 2.0f;
      def.position = {(i % side - side / 2) * 5.0f, 1.02f, (i / side - side / 2) * 5.0f};
      def.user = static_cast<uint64_t>(i);
      walkers_.push_back({physics_->mover_create(def), def.position});
    }
    for (int i = 0; i < 10; ++i) step();
  }

  void step() {
    for (Walker& w : walkers_) {
      Vec3 at = physics_->mover_position(w.id);
      Vec3 to = corner_of(w) - at;
      to.y = 0;
      if (to.length() < 2.0f) {
        w.corner = (w.corner + 1) % 4;
        to = corner_of(w) - at;
        to.y = 0;
      }
      w.heading = (w.heading + (to.normalized() - w.heading) * kTurnRate).normalized();
      physics_->mover_simple_move(w.id, w.heading * kSpeed, kDt);
      if (physics_->ray_cast(at + Vec3{0, 0.6f, 0}, w.heading, 1.5f)) ++ray_hits_;
    }
    physics_->step(kDt);
  }

  // Shares that show the workload is the intended one: walkers on the ground, some seeing boxes.
  double grounded_share() const {
    int n = 0;
    for (const Walker& w : walkers_) n += physics_->mover_grounded(w.id);
    return static_cast<double>(n) / static_cast<double>(walkers_.size());
  }
  long ray_hits() const { return ray_hits_; }

 private:
  Log log_;
  std::unique_ptr<Physics> physics_;
  std::vector<Walker> walkers_;
  long ray_hits_ = 0;
};

void MoverRayStep(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  long hits_before = scene.ray_hits();
  for (auto _ : state) scene.step();
  state.counters["movers"] = static_cast<double>(state.range(0));
  state.counters["grounded"] = scene.grounded_share();
  state.counters["ray_hits_per_step"] = benchmark::Counter(
      static_cast<double>(scene.ray_hits() - hits_before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(MoverRayStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace reef

BENCHMARK_MAIN();
