#pragma once

#include <filesystem>

#include "platform/app/CommandLine.h"

namespace engine {

// Brings up the services every scene expects: the data folder with the log file and the save
// store, the asset folder, and sound with the mixer and the player's volumes. Problems are
// logged and the game starts regardless, but for an --assets folder that does not exist: the
// asset root is then empty, and the caller refuses the launch.
void StartServices(const LaunchOptions& options, const std::filesystem::path& executable);

// Closes sound and the log file.
void StopServices();

// The application's version, as the build gives it ("0.1.0").
[[nodiscard]] const char* Version();

// Where the mixer is found by address.
inline constexpr const char* kMixerAddress = "Assets/Audio/FX.mixer";

}  // namespace engine
