#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "stage/StageDataCopy.h"

namespace stage {

// One level asset.
struct StageData {
    // The asset's name ("Level0"), by which the stage manager can also find a level.
    std::string assetName;
    StageDataCopy data;

    // A copy that owns its arrays, so whatever a level run does to it never reaches the asset.
    [[nodiscard]] StageDataCopy GetCopy() const { return data; }
    // The chapter's title, "No Named" outside chapters 1 to 4.
    [[nodiscard]] static std::string_view ChapterToName(std::int32_t chapter);

    bool operator==(const StageData&) const = default;
};

}  // namespace stage
