#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The window's size and mode as the player left them, kept in the settings store as JSON.
struct WindowSettings {
    static constexpr int kMinSide = 320;

    int width = 1280;  // window points, not drawable pixels
    int height = 720;
    bool fullscreen = false;

    // Missing or malformed fields keep their defaults; sides below the minimum are raised to it.
    static WindowSettings FromJson(const nlohmann::json& value);
    [[nodiscard]] nlohmann::json ToJson() const;
    bool operator==(const WindowSettings&) const = default;
};

// The settings store key of the window settings.
inline constexpr const char* kWindowSettingsKey = "Settings.Window";

}  // namespace engine
