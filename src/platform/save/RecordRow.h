#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine::save {

// One row of the save file's records table: what the game keeps per level beside its progress.
// The store checks only the column types; what the values mean is the game's to check.
struct RecordRow {
    std::string key;
    std::int64_t attempts = 0;
    std::int64_t deaths = 0;
    std::int64_t clears = 0;
    std::optional<std::int64_t> best;          // frames
    std::string bestDate;
    std::optional<std::int64_t> bestAssisted;  // frames, with an assist in force
    std::string bestAssistedDate;
    std::string runAssists;  // the assists of the kept run, empty for none
    std::string runInput;    // the kept run's input script
    std::string runGhost;    // the kept run's ghost, bytes
    bool operator==(const RecordRow&) const = default;
};

}  // namespace engine::save
