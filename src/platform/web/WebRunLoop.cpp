// The browser's run loop: each turn waits for the page's next animation frame (the program is
// suspended meanwhile, so the page stays live) and runs the fixed 1/60 s frames real time owes,
// as the desktop loop does.
#include <emscripten.h>

#include <atomic>

#include "platform/app/RunLoop.h"
#include "platform/render/FlashMeter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"

namespace engine {
namespace {
std::atomic<bool> quit{false};

// Milliseconds on the page's clock at the next animation frame.
EM_ASYNC_JS(double, NextAnimationFrame, (), { return await new Promise(resolve => requestAnimationFrame(resolve)); });

void RunOne(bool draw) {
    if (draw) Renderer::RequestDraw();
    Engine::RunFrame(Time::kFrameSeconds);
}
}  // namespace

void RunLoop::RequestQuit() { quit.store(true); }
bool RunLoop::QuitRequested() { return quit.load(); }

int RunLoop::FramesDue(double& owedSeconds) {
    int due = 0;
    while (owedSeconds >= Time::kFrameSeconds && due < kMaxFramesPerWake) {
        owedSeconds -= Time::kFrameSeconds;
        ++due;
    }
    if (owedSeconds >= Time::kFrameSeconds) owedSeconds = 0;
    return due;
}

RunLoop::Outcome RunLoop::Run(std::optional<long long> frames, const std::optional<std::filesystem::path>& screenshot) {
    long long ran = 0;
    const auto isLast = [&](long long frame) { return frames && frame + 1 == *frames; };
    double last = NextAnimationFrame();
    double owed = Time::kFrameSeconds;
    while (!quit.load() && !(frames && ran >= *frames)) {
        for (int due = FramesDue(owed); due > 0 && !(frames && ran >= *frames) && !quit.load(); --due, ++ran) {
            RunOne((Window::IsVisible() || FlashMeter::LogOpen()) && (due == 1 || isLast(ran)));
        }
        const double now = NextAnimationFrame();
        owed += (now - last) / 1000.0;
        last = now;
    }
    const bool written = screenshot && ran > 0 && Renderer::SaveScreenshot(*screenshot);
    return {ran, written};
}

}  // namespace engine
