#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "Level.h"
#include "Search.h"

namespace prover {

struct ProveOptions {
    std::filesystem::path outDir;  // where the scripts are read and written
    int jobs = 1;
    bool fresh = false;  // search anew even where a stored script still clears
    SearchLimits limits;
    std::filesystem::path executable;
    std::optional<std::filesystem::path> assets;
};

// Proves every start of the level (its start and each checkpoint, every key out, then each
// checkpoint with every set of keys taken before it): keeps a stored script that still clears
// without a restart, searches for one otherwise and writes it. Prints one line per start and
// per lint to `report`, progress to `log`; false when some start has no way through.
bool ProveLevel(const Level& level, const ProveOptions& options, const std::function<void(const std::string&)>& report,
                const std::function<void(const std::string&)>& log);

}  // namespace prover
