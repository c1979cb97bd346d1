#pragma once

#include <vector>

#include "platform/assets/Assets.h"
#include "stage/OptionValue.h"
#include "stage/TransformData.h"

namespace stage {

// Every placement of one object template in a level. Placement i is configured by optionValues[i],
// so there are never fewer options than placements.
struct ObjectData {
    // Stored as "template", a reserved word here. Its identifier is the key of the template's pool.
    engine::AssetReference objectTemplate;
    std::vector<TransformData> tDatas;
    std::vector<OptionValue> optionValues;

    bool operator==(const ObjectData&) const = default;
};

}  // namespace stage
