#pragma once

#include <cstdint>
#include <vector>

#include "stage/StageData.h"

namespace stage::StageEditor {

// The levels of one chapter in play order: the index is the level number.
struct StageDataContainer {
    std::int32_t chapter = 0;
    std::vector<StageData> dataList;

    bool operator==(const StageDataContainer&) const = default;
};

}  // namespace stage::StageEditor
