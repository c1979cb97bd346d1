#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "stage/StageData.h"
#include "stage/StageEditor/StageDataContainer.h"

// The stored form of the level records (docs/level-format.md). Writing is lossless: reading
// what was written gives back equal records.
namespace stage {

[[nodiscard]] nlohmann::json ToJson(const TransformData& record);
[[nodiscard]] nlohmann::json ToJson(const OptionValue& record);
[[nodiscard]] nlohmann::json ToJson(const ObjectData& record);
[[nodiscard]] nlohmann::json ToJson(const PlayerData& record);
[[nodiscard]] nlohmann::json ToJson(const CameraMagnetData& record);
[[nodiscard]] nlohmann::json ToJson(const ColorFilterData& record);
[[nodiscard]] nlohmann::json ToJson(const StageDataCopy& record);
// A level asset's file: {"data": ...}. The asset name is the file's, not part of it.
[[nodiscard]] nlohmann::json ToJson(const StageData& record);
// A chapter container's file: the chapter and the names of its level assets.
[[nodiscard]] nlohmann::json ToJson(const StageEditor::StageDataContainer& record);

// How far from the origin a place, a scale or a size may reach on any axis: a level placing
// anything farther fails, naming the field (physics loses precision, then asserts, out there).
inline constexpr float kWorldBound = 100000;
// The most corners the camera bounds may have (the camera refuses more).
inline constexpr std::size_t kMaxBoundCorners = 256;

// A chapter container as stored: its levels by asset name, each in the container's folder.
struct StageDataContainerFile {
    std::int32_t chapter = 0;
    std::vector<std::string> dataList;

    bool operator==(const StageDataContainerFile&) const = default;
};

// Absent fields keep their defaults, except the ones a level cannot do without: `data`, its
// `playerData` and the start `position` in it (and a container's `dataList`); a missing one fails
// the asset, naming the field. A field of the wrong type, a number that is not finite or
// does not fit its type, or a broken invariant is a logged error naming `address` and the
// field, and gives nothing. Two faults the level can be played around are logged and mended
// instead: placements without options get zero options, and a template's repeated records join
// its first. `assetName` is left empty: the container's list names each level.
[[nodiscard]] std::optional<StageData> ReadStageData(const nlohmann::json& file, std::string_view address);
[[nodiscard]] std::optional<StageDataContainerFile> ReadStageDataContainer(const nlohmann::json& file,
                                                                           std::string_view address);

}  // namespace stage
