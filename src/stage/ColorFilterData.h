#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "stage/TransformData.h"

namespace stage {

// A tinted sprite laid over part of a level.
struct ColorFilterData {
    engine::Color color = engine::Color::Clear();
    TransformData tData;
    std::int32_t sortingLayerID = 0;
    std::int32_t layerOrder = 0;

    bool operator==(const ColorFilterData&) const = default;
};

}  // namespace stage
