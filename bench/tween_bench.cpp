// Frames with a thousand running tweens, and how many heap allocations they make: the
// counter sees every heap allocation of the program.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/runtime/Engine.h"
#include "support/HeapCounter.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"


namespace {

using engine::Engine;
using engine::Tween;
using engine::Tweens;

constexpr int kTweens = 1000;

// Reports heap allocations per iteration of the timed loop.
class AllocationCount {
public:
    // The first reading is taken here, so declare the object after all set-up and directly before
    // the timed loop; anything allocated in between would be counted.
    explicit AllocationCount(benchmark::State& state) : state_(state), start_(benchsupport::HeapAllocations()) {}
    // Runs as the benchmark function returns, when the iteration count is final. Declared after
    // the Scene, the counter is destroyed before it, so the scene's teardown stays out of the
    // figure.
    ~AllocationCount() {
        const double made = static_cast<double>(benchsupport::HeapAllocations() - start_);
        state_.counters["allocations_per_frame"] = made / static_cast<double>(state_.iterations());
    }
    // A copy would report a second time from its own destructor.
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

private:
    benchmark::State& state_;
    long long start_;
};

// Float tweens ping-ponging for ever, a tenth of them in kept sequences, some on transforms.
struct Scene {
    // The vector gets its full size before any tween takes a pointer to an element; resizing it
    // later would leave those pointers dangling.
    explicit Scene(engine::TweenClock clock) : values(kTweens) {
        Engine::Reset();
        Tweens::DiscardAll();
        Tweens::SetCapacity(1000, 100);
        auto& object = engine::SceneObject::Create("mover");
        for (int i = 0; i < kTweens; ++i) {
            float* v = &values[static_cast<std::size_t>(i)];
            // Indices 9, 19 and so on give 100 moves of the one shared object; the other 900
            // tweens each drive their own float. Float durations run from 0.5 to about 1.5, so the
            // tweens do not all turn round on the same frame.
            Tween t = i % 10 == 9 ? Tweens::Move(object.GetTransform(), {1, 2, 0}, 1.5f)
                                  : Tweens::Float([v] { return *v; }, [v](float x) { *v = x; }, 1, 0.5f + 0.001f * i);
            t.Looping(Tween::kEndless, engine::LoopMode::PingPong).UsingClock(clock).WithEase(engine::Ease::SineInOut);
        }
        Engine::RunFrames(120);  // past every first-use cost
    }
    // The tweens go first, while the floats their callbacks point to are still alive: members are
    // destroyed only after this body.
    ~Scene() {
        Tweens::DiscardAll();
        Engine::Reset();
    }
    // A copy would have its own floats while the tweens kept writing to the original's.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    std::vector<float> values;
};

// The baseline to subtract from the tween benchmarks: frames of an engine with no tweens added
// here.
void EmptyFrame(benchmark::State& state) {
    Engine::Reset();
    Engine::RunFrames(10);
    AllocationCount count(state);
    for (auto _ : state) Engine::RunFrame();
}
BENCHMARK(EmptyFrame);

void FrameWithThousandTweens(benchmark::State& state) {
    Scene scene(engine::TweenClock::GameFrame);
    AllocationCount count(state);
    for (auto _ : state) Engine::RunFrame();
    benchmark::DoNotOptimize(scene.values.data());
}
BENCHMARK(FrameWithThousandTweens);

void PhysicsStepWithThousandTweens(benchmark::State& state) {
    Scene scene(engine::TweenClock::PhysicsStep);
    AllocationCount count(state);
    // The frame is given exactly one physics step's length, to match the clock these tweens run
    // on.
    for (auto _ : state) Engine::RunFrame(engine::Time::kStepSeconds);
    benchmark::DoNotOptimize(scene.values.data());
}
BENCHMARK(PhysicsStepWithThousandTweens);

// Short tweens made and finished every frame, as hit-stops and fades are in play.
void FrameMakingAndEndingTweens(benchmark::State& state) {
    Scene scene(engine::TweenClock::RealFrame);
    // Only the scene's set-up and clean-up are wanted here, so its thousand endless tweens are
    // dropped before timing.
    Tweens::DiscardAll();
    std::vector<float> fades(50);
    auto makeFades = [&] {
        for (float& f : fades) {
            float* v = &f;
            Tweens::Float([v] { return *v; }, [v](float x) { *v = x; }, 1, 0.05f).WithDelay(0.01f);
        }
        float* first = &fades[0];
        // Five tweens of 0.01 played one after another on the same float, 0.05 in all.
        engine::TweenSequence s = Tweens::Sequence();
        for (int i = 0; i < 5; ++i) {
            s.Then(Tweens::Float([first] { return *first; }, [first](float x) { *first = x; }, 0, 0.01f));
        }
    };
    // Ten untimed rounds let first-use allocations happen before counting starts.
    for (int i = 0; i < 10; ++i) {
        makeFades();
        Engine::RunFrame();
    }
    AllocationCount count(state);
    for (auto _ : state) {
        makeFades();
        Engine::RunFrame();
    }
}
BENCHMARK(FrameMakingAndEndingTweens);

}  // namespace
