#include "platform/app/Display.h"


#include "platform/core/Log.h"
#include "platform/input/MenuInput.h"
#include "platform/input/TouchDevice.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/save/SaveStore.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/ui/Screen.h"

namespace engine {
namespace {

// A size given for one run is not the player's own: it is not remembered.
bool& SizeGiven() {
    static bool given = false;
    return given;
}

}  // namespace

void OpenDisplay(const LaunchOptions& options) {
    // Menus answer keys without a window too, so a played script walks them as a player does.
    MenuInput::Start();
    TouchDevice::SetPresent(options.touch);
    SizeGiven() = options.size.has_value();
    // Offscreen, the picture is the size of the screen the interface lays out for.
    if (options.size) {
        ui::Screen::SetSize({static_cast<float>(options.size->width), static_cast<float>(options.size->height)});
    }
    if (options.headless && !options.screenshot && !options.flashLog) return;
    WindowSettings settings;
    if (const auto stored = SaveStore::Main().Get(kWindowSettingsKey)) settings = WindowSettings::FromJson(*stored);
    if (options.size) settings = {options.size->width, options.size->height, false};
    if (!Window::Open(settings, !options.headless)) return;
    if (Window::IsVisible()) {
        // Said where the player looks, not only in the log: clears now will not last.
        if (!SaveStore::Main().IsPersistent()) Window::SetTitle("Wisprun - progress is not being saved (see the log)");
        ui::Screen::SetSize(Window::DrawableSize());
        SdlInput::Start();
        // A replay must not meet the touch tutorial it was not recorded with.
        const bool replaying = options.input || options.inputFile;
        if (!replaying && sdl::Calls().GetNumTouchDevices() > 0) TouchDevice::SetPresent(true);
    } else if (!options.headless) {
        Log::Warning("No display found: drawing offscreen, nothing will show");
    }
    Renderer::Start();
}

void SaveDisplaySettings() {
    if (Window::IsVisible() && !SizeGiven()) SaveStore::Main().Set(kWindowSettingsKey, Window::Settings().ToJson());
}

void CloseDisplay() {
    SdlInput::Stop();
    MenuInput::Stop();
    Renderer::Stop();
    Window::Close();
}

}  // namespace engine
