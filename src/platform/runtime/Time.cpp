/*
 * Keeps one process-wide clock record, which the frame loop advances through the detail functions
 * and the Time getters read. BeginFrame moves game and real time forward once per frame. The
 * physics-step pair only counts steps and switches what FrameSeconds returns, so Now() stands
 * still while a frame's steps run.
 */
#include "platform/runtime/Time.h"

#include <algorithm>

#include "platform/core/ResetRegistry.h"

namespace engine {
namespace {

struct Clock {
    float scale = 1.0f;
    double frameSeconds = 0;
    float realFrameSeconds = 0;
    double now = 0;
    double realNow = 0;
    long long frames = 0;
    long long steps = 0;
    bool inStep = false;
    int targetFrameRate = 60;
};

Clock& State() {
    static Clock clock;
    return clock;
}

const bool kRegistered = ResetRegistry::Register("Time", [] { State() = Clock{}; });

}  // namespace

float Time::Scale() { return State().scale; }
// A negative scale becomes 0: game time can stop but not run backwards.
void Time::SetScale(float scale) { State().scale = std::max(0.0f, scale); }
float Time::FrameSeconds() { return State().inStep ? StepSeconds() : static_cast<float>(State().frameSeconds); }
float Time::RealFrameSeconds() { return State().realFrameSeconds; }
double Time::Now() { return State().now; }
double Time::RealNow() { return State().realNow; }
long long Time::FrameCount() { return State().frames; }
long long Time::StepCount() { return State().steps; }
bool Time::InPhysicsStep() { return State().inStep; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

namespace detail {

void BeginFrame(double realSeconds) {
    auto& c = State();
    // A 2 s stall advances real time by only 1/3 s; a negative length counts as 0.
    realSeconds = std::clamp(realSeconds, 0.0, Time::kMaxFrameSeconds);
    c.realFrameSeconds = static_cast<float>(realSeconds);
    // The scale is sampled here, so a later SetScale leaves this frame's length unchanged.
    c.frameSeconds = realSeconds * c.scale;
    c.realNow += realSeconds;
    c.now += c.frameSeconds;
    ++c.frames;
}

void BeginPhysicsStep() {
    State().inStep = true;
    ++State().steps;
}

void EndPhysicsStep() { State().inStep = false; }

double ScaledFrameDelta() { return State().frameSeconds; }

}  // namespace detail
}  // namespace engine
