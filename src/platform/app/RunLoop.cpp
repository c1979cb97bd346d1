#include "platform/app/RunLoop.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/runtime/Engine.h"

namespace engine {
namespace {
std::atomic<bool> quit{false};
}

void RunLoop::RequestQuit() { quit.store(true); }
bool RunLoop::QuitRequested() { return quit.load(); }

int RunLoop::FramesDue(double& owedSeconds) {
    int due = 0;
    while (owedSeconds >= Time::kFrameSeconds && due < kMaxFramesPerWake) {
        owedSeconds -= Time::kFrameSeconds;
        ++due;
    }
    // After a stall the game slows down for a moment rather than racing to catch up.
    if (owedSeconds >= Time::kFrameSeconds) owedSeconds = 0;
    return due;
}

long long RunLoop::Run(std::optional<long long> frames) {
    long long ran = 0;
    if (frames) {
        for (; ran < *frames && !QuitRequested(); ++ran) Engine::RunFrame(Time::kFrameSeconds);
        return ran;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double owed = Time::kFrameSeconds;
    while (!QuitRequested()) {
        const auto now = Clock::now();
        owed += std::chrono::duration<double>(now - last).count();
        last = now;
        for (int due = FramesDue(owed); due > 0; --due, ++ran) Engine::RunFrame(Time::kFrameSeconds);
        const auto untilNext = std::chrono::duration<double>(Time::kFrameSeconds - owed);
        if (untilNext.count() > 0) std::this_thread::sleep_for(untilNext);
    }
    return ran;
}

}  // namespace engine
