#pragma once

#include "platform/core/Math.h"

namespace stage {

// Where the heroine starts a level, and so the level's first restart point.
struct PlayerData {
    bool isFaceLeft = false;
    engine::Vector3 position;

    bool operator==(const PlayerData&) const = default;
};

}  // namespace stage
