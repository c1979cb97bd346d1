// The browser's run loop: the page's animation frame callback runs the fixed 1/60 s frames real
// time owes, as the desktop loop does, and hands back to the page in between. The caller's stack
// stays as it was, so what `finish` refers to lives on until the last frame.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <atomic>

#include "platform/app/RunLoop.h"
#include "platform/render/FlashMeter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"

namespace engine {
namespace {
std::atomic<bool> quit{false};

struct LoopState {
    std::optional<long long> frames;
    std::optional<std::filesystem::path> screenshot;
    std::function<int(const RunLoop::Outcome&)> finish;
    long long ran = 0;
    double owed = Time::kFrameSeconds;
    double last = -1;  // the page's clock at the previous callback, in milliseconds
};

LoopState& Loop() {
    static LoopState state;
    return state;
}

bool Done() { return quit.load() || (Loop().frames && Loop().ran >= *Loop().frames); }

void RunOne(bool draw) {
    if (draw) Renderer::RequestDraw();
    Engine::RunFrame(Time::kFrameSeconds);
}

EM_BOOL OnAnimationFrame(double now, void*) {
    LoopState& s = Loop();
    if (s.last >= 0) s.owed += (now - s.last) / 1000.0;
    s.last = now;
    const auto isLast = [&](long long frame) { return s.frames && frame + 1 == *s.frames; };
    for (int due = RunLoop::FramesDue(s.owed); due > 0 && !Done(); --due, ++s.ran) {
        RunOne((Window::IsVisible() || FlashMeter::LogOpen()) && (due == 1 || isLast(s.ran)));
    }
    if (!Done()) return EM_TRUE;
    const bool written = s.screenshot && s.ran > 0 && Renderer::SaveScreenshot(*s.screenshot);
    const int code = s.finish({s.ran, written});
    emscripten_force_exit(code);
    return EM_FALSE;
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

int RunLoop::RunThen(std::optional<long long> frames, const std::optional<std::filesystem::path>& screenshot,
                     const std::function<int(const Outcome&)>& finish) {
    Loop() = {frames, screenshot, finish};
    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
    emscripten_unwind_to_js_event_loop();
}

}  // namespace engine
