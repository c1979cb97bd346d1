#include "platform/app/RunLoop.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/input/sdl/SdlInput.h"
#include "platform/render/FlashMeter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"

namespace engine {
namespace {
std::atomic<bool> quit{false};

bool ShouldStop() { return quit.load() || SdlInput::QuitRequested(); }

// One fixed frame; `draw` asks its render phase to draw.
void RunOne(bool draw) {
    if (draw) Renderer::RequestDraw();
    Engine::RunFrame(Time::kFrameSeconds);
}
}  // namespace

int RunLoop::RunThen(std::optional<long long> frames, const std::optional<std::filesystem::path>& screenshot,
                     const std::function<int(const Outcome&)>& finish) {
    return finish(Run(frames, screenshot));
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

RunLoop::Outcome RunLoop::Run(std::optional<long long> frames, const std::optional<std::filesystem::path>& screenshot) {
    long long ran = 0;
    const auto isLast = [&](long long frame) { return frames && frame + 1 == *frames; };
    if (frames && !Window::IsVisible()) {
        for (; ran < *frames && !ShouldStop(); ++ran) RunOne((screenshot && isLast(ran)) || FlashMeter::LogOpen());
    } else {
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        double owed = Time::kFrameSeconds;
        while (!ShouldStop() && !(frames && ran >= *frames)) {
            SdlInput::Pump();
            const auto now = Clock::now();
            owed += std::chrono::duration<double>(now - last).count();
            last = now;
            // Only the last frame of a wake is drawn: the display shows one picture per refresh.
            // A quit does not wait for the wake's other frames, which may be slow ones.
            for (int due = FramesDue(owed); due > 0 && !(frames && ran >= *frames) && !quit.load(); --due, ++ran) {
                RunOne((Window::IsVisible() || FlashMeter::LogOpen()) && (due == 1 || isLast(ran)));
            }
            // Vsync may not throttle, so the loop waits for the next frame itself.
            const auto untilNext = std::chrono::duration<double>(Time::kFrameSeconds - owed);
            if (untilNext.count() > 0) std::this_thread::sleep_for(untilNext);
        }
    }
    const bool written = screenshot && ran > 0 && Renderer::SaveScreenshot(*screenshot);
    return {ran, written};
}

}  // namespace engine
