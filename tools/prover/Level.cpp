/*
 * Turns a level file or a chapter and level number into a Level, and derives from a start the
 * goals of a run and the name of its script. ReadLevel has to come first, as it fills the
 * checkpoint and key lists that GoalsFrom reads. A checkpoint or key number is its place in those
 * lists plus one, so their order must stay as the data gives it. When both a file and a number are
 * given, the file wins.
 */
#include "Level.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "stage/StageDataJson.h"
#include "stage/StageDataLoading.h"

namespace prover {

Goals Level::GoalsFrom(const stage::CheckpointStart& start, KeyOrder order) const {
    const std::vector<int>& taken = start.keysTaken;
    Goals goals;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // keysTaken counts from 1, hence i + 1: with {2} taken, keys[1] is left out.
        if (std::find(taken.begin(), taken.end(), static_cast<int>(i + 1)) != taken.end()) continue;
        goals.keys.push_back({keys[i].position.x, keys[i].position.y});
    }
    goals.exit = Exit();
    goals.order = order;
    if (order == KeyOrder::AsListed) {
        const bool fromCheckpoint = start.checkpoint > 0 && start.checkpoint <= static_cast<int>(checkpoints.size());
        const stage::Placement* checkpoint = fromCheckpoint ? &checkpoints[static_cast<std::size_t>(start.checkpoint - 1)] : nullptr;
        const double x = checkpoint ? checkpoint->position.x : data.playerData.position.x;
        const double ahead = (checkpoint ? checkpoint->option.intOption == 1 : data.playerData.isFaceLeft) ? -1 : 1;
        // Pairs compare the flag first, and false sorts before true, so keys ahead come before
        // keys behind. Facing right from x 10, keys at 8, 15 and 12 rank (true, 2), (false, 5) and
        // (false, 2) and come out as 12, 15, 8. A key at her own x counts as ahead.
        const auto rank = [&](const Point& key) { return std::make_pair((key.x - x) * ahead < 0, std::abs(key.x - x)); };
        std::stable_sort(goals.keys.begin(), goals.keys.end(),
                         [&](const Point& a, const Point& b) { return rank(a) < rank(b); });
    }
    return goals;
}

Point Level::Exit() const {
    const auto exits = stage::PlacementsOf(data, "Exit");
    return exits.empty() ? Point{} : Point{exits[0].position.x, exits[0].position.y};
}

std::optional<Level> ReadLevel(const engine::LaunchOptions& options, std::string& error) {
    Level level;
    level.number = options.level;
    level.file = options.levelFile;
    if (options.levelFile) {
        std::ifstream in(*options.levelFile);
        // With exceptions turned off, a missing or malformed file gives a discarded value, which
        // ends in the error below.
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        std::optional<stage::StageData> read;
        if (!json.is_discarded()) read = stage::ReadStageData(json, options.levelFile->string());
        if (!read) {
            error = options.levelFile->string() + " is not a level";
            return std::nullopt;
        }
        level.data = read->data;
        level.name = options.levelFile->filename().string();
        for (const char* suffix : {".json", ".asset"}) {
            if (level.name.ends_with(suffix)) level.name.resize(level.name.size() - std::string_view(suffix).size());
        }
        level.label = "1-1 (" + level.name + ")";
    } else if (options.level) {
        const auto read = stage::ReadChapterLevel(options.level->chapter, static_cast<std::size_t>(options.level->level - 1), error);
        if (!read) return std::nullopt;
        level.data = read->data;
        level.name = read->assetName;
        level.label = std::to_string(options.level->chapter) + "-" + std::to_string(options.level->level) + " (" +
                      level.name + ")";
    } else {
        error = "give --level C-L or --level-file PATH";
        return std::nullopt;
    }
    level.checkpoints = stage::PlacementsOf(level.data, stage::kCheckpointTemplate);
    level.keys = stage::PlacementsOf(level.data, stage::kKeyTemplate);
    // Exit() takes the first exit it finds, so a level with several must be turned away here.
    if (const auto exits = stage::PlacementsOf(level.data, "Exit").size(); exits != 1) {
        error = level.label + ": a level needs one exit, found " + std::to_string(exits);
        return std::nullopt;
    }
    return level;
}

std::string ScriptName(const std::string& level, const stage::CheckpointStart& start) {
    std::string name = level;
    if (start.checkpoint > 0) name += ".from-" + std::to_string(start.checkpoint);
    if (!start.keysTaken.empty()) {
        name += ".keys";
        for (int key : start.keysTaken) name += "-" + std::to_string(key);
    }
    return name + ".input";
}

}  // namespace prover
