#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace stage {

// A camera attractor.
struct CameraMagnetData {
    std::int32_t shape = 0;  // the magnet's shape: sphere 0, box 1
    engine::Vector3 size;
    engine::Vector3 position;
    engine::Vector3 offset;
    float strength = 0;
    float range = 0;

    bool operator==(const CameraMagnetData&) const = default;
};

}  // namespace stage
