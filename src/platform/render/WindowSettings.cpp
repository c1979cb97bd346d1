/*
 * Turns window settings into JSON and back, reading each field on its own so that one bad field
 * does not cost the others.
 */
#include "platform/render/WindowSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

WindowSettings WindowSettings::FromJson(const nlohmann::json& value) {
    WindowSettings s;
    if (!value.is_object()) return s;
    auto side = [&](const char* key, int fallback) {
        const auto it = value.find(key);
        // A width of 200 is raised to 320, while 1280.5 or "1280" is no integer and gives the
        // default.
        if (it == value.end() || !it->is_number_integer()) return fallback;
        return std::max(it->get<int>(), kMinSide);
    };
    s.width = side("width", s.width);
    s.height = side("height", s.height);
    if (const auto it = value.find("fullscreen"); it != value.end() && it->is_boolean()) s.fullscreen = it->get<bool>();
    return s;
}

nlohmann::json WindowSettings::ToJson() const {
    return {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
}

}  // namespace engine
