/*
 * Owns the single SDL window and its OpenGL context, kept with the current settings in one static
 * state. Open picks a video driver, starts video once, creates window and context and loads the GL
 * functions; a failed open leaves no window behind. The other calls check for a window, or for a
 * visible one, before they hand it to SDL, so they can be made while nothing is open. Size and
 * mode changes are written back to the settings, which callers read through Settings.
 */
#include "platform/render/Window.h"

#include <algorithm>
#include <cstdlib>
#include <string>


#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/sdl/SdlLibrary.h"

namespace engine {
namespace {

struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool visible = false;
    WindowSettings settings;
};

WindowState& State() {
    static WindowState state;
    return state;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

void* LoadGlFunction(const char* name) { return sdl::Calls().GL_GetProcAddress(name); }

// Without a display SDL would try Wayland and X first and complain.
void ChooseVideoDriver() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if ((chosen && *chosen) || HasDisplay()) return;
    // The variable may exist but be empty at this point, so it has to be overwritten.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

}  // namespace

bool Window::Open(const WindowSettings& settings, bool visible) {
    WindowState& s = State();
    // A second open keeps the present window and ignores the new settings.
    if (s.window) return true;
    if (!sdl::Open()) return false;
    ChooseVideoDriver();
    // Override priority beats SDL_VIDEODRIVER in the environment, so a hidden run stays hidden on
    // a desktop too.
    if (!visible) sdl::Calls().SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Video and the GL library stay loaded once started: unloading Mesa's driver mid-run
    // costs a reload on the next window and leaves its memory unaccounted for.
    static bool videoStarted = false;
    if (!videoStarted) {
        if (sdl::Calls().InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("Window: no video (") + sdl::Calls().GetError() + "); nothing will be drawn");
            return false;
        }
        if (sdl::Calls().GL_LoadLibrary(nullptr) != 0) {
            Log::Error(std::string("Window: no OpenGL library (") + sdl::Calls().GetError() + "); nothing will be drawn");
            return false;
        }
        // Set after both steps have succeeded, so a failed start is tried again on the next open.
        videoStarted = true;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    sdl::Calls().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    sdl::Calls().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl::Calls().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    sdl::Calls().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene's own target holds depth and stencil; the window needs neither.
    sdl::Calls().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    sdl::Calls().GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    // Asks which driver really started, since the environment may have chosen it whatever
    // `visible` says. Offscreen, the fullscreen flag is left out and the window is hidden.
    const bool offscreen = std::string(sdl::Calls().GetCurrentVideoDriver()) == "offscreen";
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen && !offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (offscreen) flags |= SDL_WINDOW_HIDDEN;
    s.window = sdl::Calls().CreateWindow("Wisprun", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                settings.height, flags);
    if (!s.window) {
        Log::Error(std::string("Window: it does not open (") + sdl::Calls().GetError() + "); nothing will be drawn");
        return false;
    }
    s.context = sdl::Calls().GL_CreateContext(s.window);
    // Creating the context also makes it current, which the GL loader needs to look up its
    // functions. Either failure ends in Close, after the error text has been read.
    if (!s.context || !gladLoadGL(reinterpret_cast<GLADloadfunc>(LoadGlFunction))) {
        Log::Error(std::string("Window: no OpenGL 3.3 core context (") + sdl::Calls().GetError() +
                   "); nothing will be drawn");
        Close();
        return false;
    }
    // Vsync may be refused or not throttle; the run loop paces itself either way.
    if (sdl::Calls().GL_SetSwapInterval(1) != 0) Log::Info("Window: no vsync; the loop paces itself");
    s.visible = !offscreen;
    s.settings = settings;
    Log::Info(std::string("Window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + (s.visible ? "" : ", offscreen"));
    return true;
}

// The context goes before the window it was made for. Resetting the state also puts the settings
// back to their defaults, so they must be read before closing. Video itself stays started for the
// next open.
void Window::Close() {
    WindowState& s = State();
    if (s.context) sdl::Calls().GL_DeleteContext(s.context);
    if (s.window) sdl::Calls().DestroyWindow(s.window);
    s = WindowState{};
}

bool Window::IsOpen() { return State().window != nullptr; }
bool Window::IsVisible() { return State().window && State().visible; }

Vector2 Window::DrawableSize() {
    if (!State().window) return {};
    int w = 0, h = 0;
    sdl::Calls().GL_GetDrawableSize(State().window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 Window::PixelsPerPoint() {
    if (!State().window) return {1, 1};
    int w = 0, h = 0;
    sdl::Calls().GetWindowSize(State().window, &w, &h);
    const Vector2 drawable = DrawableSize();
    // A window 1280 points wide with 2560 drawable pixels gives 2. A side of zero points gives 1
    // instead of a division by zero.
    return {w > 0 ? drawable.x / static_cast<float>(w) : 1.0f, h > 0 ? drawable.y / static_cast<float>(h) : 1.0f};
}

// The title is not kept in the state: without a window it is dropped, and a reopened window starts
// with the built-in one.
void Window::SetTitle(const std::string& title) {
    if (State().window) sdl::Calls().SetWindowTitle(State().window, title.c_str());
}

void Window::ToggleFullscreen() {
    WindowState& s = State();
    if (!s.visible) return;
    const bool full = !s.settings.fullscreen;
    if (sdl::Calls().SetWindowFullscreen(s.window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Window: fullscreen toggle refused (") + sdl::Calls().GetError() + ")");
        return;
    }
    // Changed once SDL has accepted the switch, so the settings keep the real mode when it
    // refuses.
    s.settings.fullscreen = full;
}

void Window::Resize(int width, int height) {
    WindowState& s = State();
    // Stored before the check below, so the size is remembered even when no window can take it
    // now. Resize(200, 900) keeps 320 by 900.
    s.settings.width = std::max(width, WindowSettings::kMinSide);
    s.settings.height = std::max(height, WindowSettings::kMinSide);
    if (s.visible && !s.settings.fullscreen) sdl::Calls().SetWindowSize(s.window, s.settings.width, s.settings.height);
}

WindowSettings Window::Settings() { return State().settings; }

void Window::NoteResized() {
    WindowState& s = State();
    // In fullscreen the reported size is the display's and would overwrite the one kept for
    // windowed mode.
    if (!s.window || s.settings.fullscreen) return;
    int w = 0, h = 0;
    sdl::Calls().GetWindowSize(s.window, &w, &h);
    // Both sides must pass or neither is kept: 1000 by 300 leaves the stored size as it was.
    if (w >= WindowSettings::kMinSide && h >= WindowSettings::kMinSide) {
        s.settings.width = w;
        s.settings.height = h;
    }
}

void Window::Present() {
    if (State().window) sdl::Calls().GL_SwapWindow(State().window);
}

}  // namespace engine
