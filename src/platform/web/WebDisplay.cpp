// The browser's display: the page's canvas with the renderer. The page's own size rules, so no
// window size is kept in the settings.
#include "platform/app/Display.h"
#include "platform/core/Log.h"
#include "platform/input/MenuInput.h"
#include "platform/input/TouchDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Screen.h"

namespace engine {

void OpenDisplay(const LaunchOptions& options) {
    MenuInput::Start();
    TouchDevice::SetPresent(options.touch);
    if (options.size) {
        ui::Screen::SetSize({static_cast<float>(options.size->width), static_cast<float>(options.size->height)});
    }
    if (options.headless && !options.screenshot && !options.flashLog) return;
    if (!Window::Open(WindowSettings{}, true)) return;
    if (!options.size) ui::Screen::SetSize(Window::DrawableSize());
    Renderer::Start();
}

void SaveDisplaySettings() {}

void CloseDisplay() {
    MenuInput::Stop();
    Renderer::Stop();
    Window::Close();
}

}  // namespace engine
