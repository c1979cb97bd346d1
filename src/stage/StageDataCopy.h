#pragma once

#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Math.h"
#include "stage/CameraMagnetData.h"
#include "stage/ColorFilterData.h"
#include "stage/ObjectData.h"
#include "stage/PlayerData.h"

namespace stage {

// The content of one level; the stage manager plays a copy of it.
struct StageDataCopy {
    PlayerData playerData;
    std::vector<ObjectData> objectDatas;
    std::vector<CameraMagnetData> cameraMagnetDatas;
    std::vector<ColorFilterData> colorFilterDatas;
    std::string backgroundSceneName;                    // empty or blank: the background stays
    std::vector<engine::Vector2> cameraConfinerBound;   // empty: the camera is not bounded
    engine::AssetReference cutscene;                    // invalid: the level has no cutscene

    bool operator==(const StageDataCopy&) const = default;
};

}  // namespace stage
