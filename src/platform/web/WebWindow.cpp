// The browser's Window: a WebGL 2 context on the page's canvas, which the page sizes to fill the
// screen; the drawing buffer follows its size in device pixels.
#include <emscripten/html5.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/Window.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";

struct WindowState {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    WindowSettings settings;
};

WindowState& State() {
    static WindowState state;
    return state;
}

// The canvas's CSS size times the display density, in whole pixels.
void MatchDrawingBuffer() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double density = emscripten_get_device_pixel_ratio();
    const int width = static_cast<int>(cssWidth * density + 0.5);
    const int height = static_cast<int>(cssHeight * density + 0.5);
    if (width > 0 && height > 0) emscripten_set_canvas_element_size(kCanvas, width, height);
}

}  // namespace

bool Window::Open(const WindowSettings& settings, bool /*visible*/) {
    WindowState& s = State();
    if (s.context) return true;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The scene's own target holds depth and stencil; the canvas needs neither.
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    // Screenshots read the canvas back after the frame was handed to the page.
    attributes.preserveDrawingBuffer = EM_TRUE;
    MatchDrawingBuffer();
    s.context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (s.context <= 0 || emscripten_webgl_make_context_current(s.context) != EMSCRIPTEN_RESULT_SUCCESS) {
        Log::Error("Window: no WebGL 2 context on the page; nothing will be drawn");
        s.context = 0;
        return false;
    }
    s.settings = settings;
    Log::Info(std::string("Window: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void Window::Close() {
    WindowState& s = State();
    if (s.context) emscripten_webgl_destroy_context(s.context);
    s = WindowState{};
}

bool Window::IsOpen() { return State().context != 0; }
bool Window::IsVisible() { return State().context != 0; }

Vector2 Window::DrawableSize() {
    if (!State().context) return {};
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vector2 Window::PixelsPerPoint() {
    const auto density = static_cast<float>(emscripten_get_device_pixel_ratio());
    return {density, density};
}

// The page keeps its own title.
void Window::SetTitle(const std::string& /*title*/) {}

void Window::ToggleFullscreen() {
    WindowState& s = State();
    if (!s.context) return;
    const EMSCRIPTEN_RESULT result =
        s.settings.fullscreen ? emscripten_exit_fullscreen() : emscripten_request_fullscreen(kCanvas, EM_FALSE);
    if (result != EMSCRIPTEN_RESULT_SUCCESS && result != EMSCRIPTEN_RESULT_DEFERRED) {
        Log::Warning("Window: the browser refused fullscreen");
        return;
    }
    s.settings.fullscreen = !s.settings.fullscreen;
}

// The page lays the canvas out; a size asked for is only remembered.
void Window::Resize(int width, int height) {
    WindowState& s = State();
    s.settings.width = std::max(width, WindowSettings::kMinSide);
    s.settings.height = std::max(height, WindowSettings::kMinSide);
}

WindowSettings Window::Settings() { return State().settings; }

void Window::NoteResized() {
    if (State().context) MatchDrawingBuffer();
}

// The browser shows the frame when the animation frame callback returns.
void Window::Present() {}

}  // namespace engine
