#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "stage/OptionValue.h"
#include "stage/StageDataCopy.h"

namespace stage {

// Where a run begins within its level: at the level start, or as if one of its checkpoints had
// just been lit, with some keys taken before it (they stay taken through restarts).
struct CheckpointStart {
    int checkpoint = 0;          // from 1; 0 is the level start
    std::vector<int> keysTaken;  // from 1
    bool operator==(const CheckpointStart&) const = default;
};

inline constexpr std::string_view kCheckpointTemplate = "Checkpoint";
inline constexpr std::string_view kKeyTemplate = "Key";

struct Placement {
    engine::Vector3 position;
    OptionValue option;
};

// The placements of one template, record by record and within a record in its order: the
// order levelc writes, by which checkpoints and keys are numbered from 1.
[[nodiscard]] std::vector<Placement> PlacementsOf(const StageDataCopy& level, std::string_view templateId);

// Empty when `level` has the checkpoint and every key `start` names; otherwise what is wrong,
// naming the level by `label`.
[[nodiscard]] std::string CheckCheckpointStart(const CheckpointStart& start, const StageDataCopy& level,
                                               const std::string& label);

// Starts chapter `chapter`'s level `level` (from 0) as the starter does; a start at a checkpoint
// is brought about each time that level finishes loading, before play begins.
void StartLevelAt(int chapter, int level, const CheckpointStart& start);

}  // namespace stage
