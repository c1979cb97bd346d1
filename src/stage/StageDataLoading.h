#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "stage/StageData.h"
#include "stage/StageEditor/StageDataContainer.h"

// Loading level data by address. Loads finish on a later frame; a failure has been logged and
// hands back null, and the game goes on without that data.
namespace stage {

// "StageDatas/Chapter{chapter}/Level Data Container.asset"
[[nodiscard]] std::string ContainerAddress(std::int32_t chapter);
// A level listed by a chapter's container: "StageDatas/Chapter{chapter}/{levelName}.asset"
[[nodiscard]] std::string LevelAddress(std::int32_t chapter, std::string_view levelName);

using StageDataDone = std::function<void(std::shared_ptr<const StageData>)>;
using StageDataContainerDone = std::function<void(std::shared_ptr<const StageEditor::StageDataContainer>)>;

// One level asset; its name is the address's last part without ".asset".
void LoadStageData(std::string address, StageDataDone done);
// A chapter's container and every level it lists, in its order. A listed level that does not
// load fails the whole container: leaving it out would renumber the levels after it.
void LoadStageDataContainer(std::int32_t chapter, StageDataContainerDone done);

// Plays a level asset file from outside the shipped chapters as the whole of `chapter`: that
// chapter's container then loads as this one level, named after the file. The file is read
// now; false, with `error` saying why, when it cannot be read or is not a level. Clearing it
// changes the player's progress only when `keepsProgress`: a level being tried out must not
// unlock the real chapters.
[[nodiscard]] bool PlayLevelFileAsChapter(std::int32_t chapter, const std::filesystem::path& file,
                                          std::string& error, bool keepsProgress = false);

// False while `chapter` plays a level file whose clears keep no progress.
[[nodiscard]] bool ClearsKeepProgress(std::int32_t chapter);

// How many levels a chapter has, read now from its container (or the level file played in its
// place); nothing, with `error` saying why, when the container cannot be read.
[[nodiscard]] std::optional<std::size_t> ChapterLevelCount(std::int32_t chapter, std::string& error);

// A chapter's level (`index` from 0, within ChapterLevelCount), read now; nothing, with `error`
// saying why, when it cannot be read.
[[nodiscard]] std::optional<StageData> ReadChapterLevel(std::int32_t chapter, std::size_t index, std::string& error);

}  // namespace stage
