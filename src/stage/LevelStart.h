#pragma once

#include <optional>
#include <string>

#include "platform/app/CommandLine.h"
#include "stage/CheckpointStart.h"

namespace stage {

// The level a run of the game starts with.
struct LevelStart {
    int chapter = 1;
    int level = 0;  // from 0
    CheckpointStart checkpoint;  // --from-checkpoint and --keys-taken
};

// Chapter 1's first level, unless --level names another or --level-file brings one, which then
// plays as chapter 1. Checks the choice against the game data (so needs the asset folders);
// nothing, with `error` saying why, when it cannot be played or has no such checkpoint or key.
[[nodiscard]] std::optional<LevelStart> PrepareLevelStart(const engine::LaunchOptions& options, std::string& error);

}  // namespace stage
