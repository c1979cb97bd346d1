#pragma once

#include <filesystem>

#include "platform/app/CommandLine.h"

namespace engine {

// Brings up the services every scene expects: the data folder with the log file and the save
// store, and the asset root. Problems are logged; the game starts regardless.
void StartServices(const LaunchOptions& options, const std::filesystem::path& executable);

}  // namespace engine
