/*
 * Turns the launch options into a checked starting level. A level file takes precedence over a
 * named level, and with neither the defaults stand. Each path that names a start ends in the
 * checkpoint check, and a failure returns nothing with the reason in the error text, prefixed by
 * the level option at fault where one is.
 */
#include "stage/LevelStart.h"

#include "stage/StageDataLoading.h"

namespace stage {
namespace {

// The checkpoint and keys asked for, checked against the level's data.
std::optional<LevelStart> WithCheckpoint(LevelStart start, const engine::LaunchOptions& options, std::string& error) {
    // Without a checkpoint the taken keys are ignored and the level's data is not read here.
    if (!options.fromCheckpoint) return start;
    start.checkpoint = {*options.fromCheckpoint, options.keysTaken};
    const auto level = ReadChapterLevel(start.chapter, static_cast<std::size_t>(start.level), error);
    if (!level) return std::nullopt;
    const std::string label = std::to_string(start.chapter) + "-" + std::to_string(start.level + 1) + " (" +
                              level->assetName + ")";
    // An empty text means the checkpoint and keys exist in the level; anything else is the reason
    // for refusal.
    error = CheckCheckpointStart(start.checkpoint, level->data, label);
    if (!error.empty()) return std::nullopt;
    return start;
}

}  // namespace

std::optional<LevelStart> PrepareLevelStart(const engine::LaunchOptions& options, std::string& error) {
    LevelStart start;
    if (options.levelFile) {
        // With a save folder named for the run, the player asked for its progress to be kept.
        if (!PlayLevelFileAsChapter(start.chapter, *options.levelFile, error, options.saveDir.has_value())) {
            error = "--level-file: " + error;
            return std::nullopt;
        }
        // The level index is still 0, so the file's checkpoint is checked against the first level
        // of the chapter it now fills.
        return WithCheckpoint(start, options, error);
    }
    if (!options.level) return start;
    start.chapter = options.level->chapter;
    // The option counts levels from 1 and the game data from 0: 1-3 becomes index 2.
    start.level = options.level->level - 1;
    const auto count = ChapterLevelCount(start.chapter, error);
    if (!count) {
        error = "--level " + std::to_string(options.level->chapter) + "-" + std::to_string(options.level->level) +
                ": " + error;
        return std::nullopt;
    }
    // In a chapter of 2 levels, index 2 is refused. A level given as 0 becomes -1, which the cast
    // turns into a huge number, so it is refused too.
    if (static_cast<std::size_t>(start.level) >= *count) {
        error = "--level " + std::to_string(options.level->chapter) + "-" + std::to_string(options.level->level) +
                ": chapter " + std::to_string(start.chapter) + " has " + std::to_string(*count) +
                (*count == 1 ? " level" : " levels");
        return std::nullopt;
    }
    return WithCheckpoint(start, options, error);
}

}  // namespace stage
