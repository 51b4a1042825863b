// The cost of the frame loop itself: an empty frame, and a frame with 1,000 updating objects.
#include <benchmark/benchmark.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Spinner : public Component {
  public:
    void Update() override { transform().Rotate({0, 1, 0}); }
};

void EmptyFrame(benchmark::State& state) {
    World::Clear();
    for (auto _ : state) FrameLoop::Frame(1.0 / 60.0);
}
BENCHMARK(EmptyFrame);

void FrameWithUpdatingObjects(benchmark::State& state) {
    World::Clear();
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("Object")->AddComponent<Spinner>();
    FrameLoop::Frame(1.0 / 60.0);  // runs every Start
    for (auto _ : state) FrameLoop::Frame(1.0 / 60.0);
    World::Clear();
}
BENCHMARK(FrameWithUpdatingObjects)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
