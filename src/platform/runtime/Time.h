#pragma once

namespace engine {

// Game time and the frame clock. Game time runs at the global time scale; real time does not.
// Inside a physics step the frame length reads as the step length.
class Time {
public:
    static constexpr double kStepSeconds = 0.02;
    static constexpr double kFrameSeconds = 1.0 / 60.0;  // the fixed clock every frame advances by
    static constexpr int kMaxStepsPerFrame = 8;
    static constexpr double kMaxFrameSeconds = 1.0 / 3.0;
    // Timed waits and tweens are due once their clock is within this of their end: a thousandth
    // of a frame, far above the drift of summed frame lengths and float durations, far below a
    // frame. One rule for both, so N frames' worth of time ends on frame N.
    static constexpr double kDueSlackSeconds = kFrameSeconds / 1000;

    static float Scale();
    static void SetScale(float scale);

    static float FrameSeconds();      // game time of this frame (the step inside a physics step)
    static float RealFrameSeconds();  // real time of this frame
    static double Now();              // game time since start
    static double RealNow();          // real time since start
    static float StepSeconds() { return static_cast<float>(kStepSeconds); }
    static long long FrameCount();
    static long long StepCount();
    static bool InPhysicsStep();

    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

namespace detail {
// The frame loop's side of the clock.
void BeginFrame(double realSeconds);
void BeginPhysicsStep();
void EndPhysicsStep();
// The frame's game time at full precision, for the step accumulator.
double ScaledFrameDelta();
}  // namespace detail

}  // namespace engine
