#include "platform/app/Display.h"

#include "platform/core/Log.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Screen.h"

namespace engine {

void OpenDisplay(const LaunchOptions& options) {
    if (options.headless && !options.screenshot) return;
    WindowSettings settings;
    if (const auto stored = SaveStore::Main().Get(kWindowSettingsKey)) settings = WindowSettings::FromJson(*stored);
    if (!Window::Open(settings, !options.headless)) return;
    if (Window::IsVisible()) {
        ui::Screen::SetSize(Window::DrawableSize());
        SdlInput::Start();
    } else if (!options.headless) {
        Log::Warning("No display found: drawing offscreen, nothing will show");
    }
    Renderer::Start();
}

void CloseDisplay() {
    if (Window::IsVisible()) SaveStore::Main().Set(kWindowSettingsKey, Window::Settings().ToJson());
    SdlInput::Stop();
    Renderer::Stop();
    Window::Close();
}

}  // namespace engine
