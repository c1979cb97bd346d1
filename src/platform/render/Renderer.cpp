/*
 * Runs a frame from start to finish: the world, the queued passes, the post pass, the interface,
 * then the copy to the window. Start builds the shared state and hooks a system into the render
 * phase, which draws only if RequestDraw was called since the last draw it made. Stop undoes both.
 * The other calls accept a renderer that is not running and then do nothing or return empty
 * values, apart from the overlay switch, which works regardless.
 */
#include "platform/render/Renderer.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include <stb/stb_image_write.h>

#include "platform/camera/Camera.h"
#include "platform/core/DebugLines.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/render/FlashMeter.h"
#include "platform/render/Gl.h"
#include "platform/render/PostPass.h"
#include "platform/render/RenderFeature.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiPainter.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Screen.h"

namespace engine {
namespace {

// Everything that lives from Start to Stop. Destroying it deletes GL objects, so Stop has to come
// while the window's context is still current.
struct RendererState {
    SceneRenderer scene;
    PostPass post;
    UiPainter interface;
    FlashMeter flash;
    RenderTarget sceneTarget;
    RenderTarget frameTarget;
    Ref<Camera> camera;
    FrameStats stats;
    int system = 0;
    bool drawRequested = false;
    bool drawn = false;
    long long lastSteps = 0;
    std::chrono::steady_clock::time_point lastDraw{};
};

// Outlives a renderer restart, like a setting.
bool overlayShown = false;
const bool kRegistered = ResetRegistry::Register("Renderer overlay", [] { overlayShown = false; });

// Null means the renderer is not running.
std::unique_ptr<RendererState>& State() {
    static std::unique_ptr<RendererState> state;
    return state;
}

// The first running camera; looked for again only when the one in use is gone.
Camera* ViewCamera(RendererState& s) {
    if (Camera* c = s.camera.Get(); c && c->IsRunning()) return c;
    // Cleared before the search, so the result is null when no camera is running.
    s.camera = nullptr;
    for (Camera* c : SceneManager::FindAll<Camera>()) {
        if (c->IsRunning()) {
            s.camera = c;
            break;
        }
    }
    return s.camera.Get();
}

void NoteTimes(RendererState& s) {
    const auto now = std::chrono::steady_clock::now();
    // The first draw has no earlier one to measure from.
    if (s.drawn) {
        const float ms = std::chrono::duration<float, std::milli>(now - s.lastDraw).count();
        // A running average that steadies the number shown: 16 ms followed by a 26 ms frame gives
        // 17. Zero means no value yet, so the first measurement is taken whole.
        s.stats.frameMilliseconds = s.stats.frameMilliseconds > 0 ? s.stats.frameMilliseconds * 0.9f + ms * 0.1f : ms;
    }
    s.lastDraw = now;
    // Counts the fixed steps since the previous draw, which may be none or several.
    s.stats.physicsSteps = static_cast<int>(Time::StepCount() - s.lastSteps);
    s.lastSteps = Time::StepCount();
}

}  // namespace

bool Renderer::Start() {
    if (State()) return true;
    if (!Window::IsOpen()) {
        Log::Error("Renderer: no window to draw in; nothing will be drawn");
        return false;
    }
    // Filled in as a local and handed to State at the end.
    auto s = std::make_unique<RendererState>();
    // A failed shader is logged by itself; the frame goes on without that piece.
    s->scene.Start();
    s->post.Start();
    s->interface.Start(WISPRUN_FONT_PATH);
    // Without this the first draw would also count the steps made before the renderer started.
    s->lastSteps = Time::StepCount();
    s->system = Engine::AddSystem(FramePhase::Render, [] {
        RendererState& st = *State();
        if (!st.drawRequested) return;
        // Cleared before drawing, so a request made during Draw holds for the next frame.
        st.drawRequested = false;
        Draw();
    });
    State() = std::move(s);
    return true;
}

void Renderer::Stop() {
    if (!State()) return;
    // The system dereferences State, so it has to go before the state does.
    Engine::RemoveSystem(State()->system);
    State().reset();
}

void Renderer::RequestDraw() {
    if (State()) State()->drawRequested = true;
}

void Renderer::Draw() {
    if (!State()) return;
    RendererState& s = *State();
    const Vector2 size = ui::Screen::Size();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // Targets follow the screen size. If either cannot be made, for example at a width of zero,
    // the draw is skipped before its time is noted.
    if (!s.sceneTarget.Resize(w, h, true) || !s.frameTarget.Resize(w, h, false)) return;
    NoteTimes(s);
    Camera* camera = ViewCamera(s);
    // The game's own view sums (how wide the view is) follow the picture's shape.
    if (camera && camera->Aspect() != size.x / size.y) camera->SetAspect(size.x / size.y);
    // Features queue after the aspect is set, so they see the camera as the world will be drawn.
    // Without a camera neither this nor RunStage is called, so an older queue is not run.
    if (camera) RenderFeatures::QueueFor(*camera);
    s.stats.drawCalls = s.scene.Draw(camera, s.sceneTarget);
    if (camera) RenderFeatures::RunStage(RenderStage::AfterOpaque, {*camera, s.sceneTarget});
    s.stats.shapes = s.scene.ShapeCount();
    // Cleared only after the world and its passes are done, so lines added for this draw last
    // until then and do not carry over to the next.
    DebugLines::Clear();
    s.post.Draw(s.sceneTarget, s.frameTarget, PostProcessVolume::Current(), Time::FrameCount());
    ++s.stats.drawCalls;
    // The overlay reads the stats while the interface is drawing, so the count it shows does not
    // yet include the interface's own calls.
    s.stats.drawCalls += s.interface.Draw(s.frameTarget, overlayShown ? &s.stats : nullptr);
    // Comes after the interface, so the meter gets the complete picture.
    if (FlashMeter::LogOpen()) s.flash.Log(s.frameTarget, Time::FrameCount());
    if (Window::IsVisible()) {
        const Vector2 window = Window::DrawableSize();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frameTarget.Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The window's drawable size may differ from the frame's, so the copy stretches with
        // linear filtering.
        glBlitFramebuffer(0, 0, w, h, 0, 0, static_cast<int>(window.x), static_cast<int>(window.y),
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        Window::Present();
    }
    s.drawn = true;
}

void Renderer::ReadFrame(std::vector<std::uint8_t>& rgba) {
    // Clearing the vector keeps a caller from mistaking its old contents for a frame.
    if (!State() || !State()->drawn) {
        rgba.clear();
        return;
    }
    State()->frameTarget.ReadPixels(rgba);
}

Vector2 Renderer::FrameSize() {
    if (!State()) return {};
    return {static_cast<float>(State()->frameTarget.Width()), static_cast<float>(State()->frameTarget.Height())};
}

namespace {
// stb's own file writer does not notice a failed write (a full disk), so the bytes go through here.
bool WritePng(const std::filesystem::path& file, int w, int h, const std::uint8_t* rgba) {
    struct Sink {
        std::FILE* out;
        bool ok;
    } sink{std::fopen(file.c_str(), "wb"), true};
    if (!sink.out) return false;
    const int made = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto& s = *static_cast<Sink*>(context);
            // After one failed write the rest is skipped, and the failure sticks.
            s.ok = s.ok && std::fwrite(data, 1, static_cast<std::size_t>(size), s.out) == static_cast<std::size_t>(size);
        },
        &sink, w, h, 4, rgba, w * 4);
    // Closing flushes buffered bytes, so a full disk may show up only here. The file is closed
    // whatever happened before, and all three results must be good.
    const bool closed = std::fclose(sink.out) == 0;
    return made != 0 && sink.ok && closed;
}
}  // namespace

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
    std::vector<std::uint8_t> rgba;
    ReadFrame(rgba);
    const Vector2 size = FrameSize();
    // Checked before writing, so a missing frame creates no file.
    if (rgba.empty()) {
        Log::Error("Screenshot: no frame has been drawn, so " + file.string() + " is not written");
        return false;
    }
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (!WritePng(file, w, h, rgba.data())) {
        Log::Error("Screenshot: " + file.string() + " cannot be written");
        return false;
    }
    Log::Info("Screenshot written to " + file.string());
    return true;
}

void Renderer::WaitForGpu() {
    if (State()) glFinish();
}

const FrameStats& Renderer::Stats() {
    // Gives callers a valid reference while the renderer is stopped. A reference to the live stats
    // ends with Stop.
    static const FrameStats none;
    return State() ? State()->stats : none;
}

void Renderer::ToggleStatsOverlay() { overlayShown = !overlayShown; }

void Renderer::SetStatsOverlay(bool shown) { overlayShown = shown; }

bool Renderer::IsStatsOverlayShown() { return overlayShown; }

}  // namespace engine
