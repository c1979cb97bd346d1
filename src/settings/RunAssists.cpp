/*
 * Carries a run's assists from launch options or a script line into GameManager and back out as
 * text. Speed is a whole percent outside and a factor inside: 70 goes in as 0.7.
 */
#include "settings/RunAssists.h"

#include <cmath>

#include "core/GameManager.h"

namespace settings {

void RunAssists::Add(const engine::LaunchOptions& options) {
    if (options.assistSpeed) GameManager::SetGameSpeed(static_cast<float>(*options.assistSpeed) / 100.0f);
    if (options.assistAirJump) GameManager::SetExtraAirJump(true);
    if (options.assistSafeGround) GameManager::SetSafeGround(true);
}

void RunAssists::Replace(const engine::LaunchOptions& options) {
    GameManager::SetGameSpeed(static_cast<float>(options.assistSpeed.value_or(100)) / 100.0f);
    GameManager::SetExtraAirJump(options.assistAirJump);
    GameManager::SetSafeGround(options.assistSafeGround);
}

std::string RunAssists::InForce() {
    std::string list;
    auto add = [&list](const std::string& item) { list += (list.empty() ? "" : ",") + item; };
    // Rounded, so a factor a hair off, such as 0.699999, still reads as 70, and one next to 1
    // counts as normal speed and is left out.
    if (const long speed = std::lround(GameManager::GameSpeed() * 100); speed != 100) {
        add("speed=" + std::to_string(speed));
    }
    if (GameManager::ExtraAirJump()) add("air-jump");
    if (GameManager::SafeGround()) add("safe-ground");
    return list;
}

}  // namespace settings
