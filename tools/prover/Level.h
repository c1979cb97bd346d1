#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "RunJudge.h"
#include "platform/app/CommandLine.h"
#include "stage/CheckpointStart.h"
#include "stage/StageDataCopy.h"

namespace prover {

// A level as the prover sees it: where it comes from, and its placements by kind.
struct Level {
    std::optional<engine::LevelNumber> number;  // --level
    std::optional<std::filesystem::path> file;  // --level-file
    std::string name;                           // the asset's name: "Level2", "mine"
    std::string label;                          // "1-3 (Level2)"
    stage::StageDataCopy data;
    std::vector<stage::Placement> checkpoints, keys;

    // The goals of a run from `start`, the keys it names taken. `order` Nearest: the nearest
    // key still out first; AsListed: the keys in the order she meets them on a lap, those
    // ahead of her in the way she faces nearest first, then those behind her nearest first.
    [[nodiscard]] Goals GoalsFrom(const stage::CheckpointStart& start, KeyOrder order) const;
    [[nodiscard]] Point Exit() const;
};

// Reads the level after Assets::SetRoot; nothing, with `error` set, when it cannot be read or
// has no single exit.
[[nodiscard]] std::optional<Level> ReadLevel(const engine::LaunchOptions& options, std::string& error);

// The input script of a start: "Level2.input" from the level start, "Level2.from-1.input"
// from checkpoint 1, "Level2.from-1.keys-1-3.input" from checkpoint 1 with keys 1 and 3 taken.
[[nodiscard]] std::string ScriptName(const std::string& level, const stage::CheckpointStart& start);

}  // namespace prover
