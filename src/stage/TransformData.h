#pragma once

#include "platform/core/Math.h"

namespace engine {
class Transform;
}

namespace stage {

// A placement of one level object.
struct TransformData {
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale;

    TransformData() = default;
    TransformData(engine::Vector3 position_, engine::Quaternion rotation_, engine::Vector3 scale_)
        : position(position_), rotation(rotation_), scale(scale_) {}
    // World position and rotation, but local scale: the loaders set the scale locally.
    explicit TransformData(const engine::Transform& transform);

    bool operator==(const TransformData&) const = default;
};

}  // namespace stage
