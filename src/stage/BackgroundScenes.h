#pragma once

#include <string>
#include <string_view>

namespace stage {

// The scenes a level may name as its backdrop. Any other scene (the level's own, a menu) loaded
// as a background would take the level or the controls away, so a level naming one keeps the
// background it has.
class BackgroundScenes {
public:
    static void Register(std::string name);
    [[nodiscard]] static bool Contains(std::string_view name);
};

}  // namespace stage
