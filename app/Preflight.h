#pragma once

#include <string>

#include "platform/app/CommandLine.h"

// Checks of what the flags name on disk, made once the asset folder is set and before the game
// runs. Each gives the message for standard error, empty when the launch may go on.
namespace launch {

// --assets DIR must be a folder that holds game data: a chapter's level list.
[[nodiscard]] std::string CheckAssetsFolder(const engine::LaunchOptions& options);

// --screenshot PATH must be a file the game can write, so a long run does not end without it.
[[nodiscard]] std::string CheckScreenshotPath(const engine::LaunchOptions& options);

}  // namespace launch
