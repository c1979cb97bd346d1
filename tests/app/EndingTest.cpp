/*
 * Plays the last level of chapter 4 from its replay, lets the game run on after the clear, and
 * checks that it reaches the outro. The chapter list decides which level is last, so the test
 * follows when levels are added. One run leaves three kinds of evidence, read in turn: the summary
 * for the clear, the save store for the ending, and the trace for what was on screen afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levelc/Chapter.h"
#include "platform/save/SaveStore.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

const std::filesystem::path kReplays = std::filesystem::path(WISPRUN_REPLAYS) / "chapter4";
const std::filesystem::path kSources = std::filesystem::path(WISPRUN_LEVEL_SOURCES) / "chapter4";

struct ShippedLevel {
    std::string level;  // as --level takes it, "4-10"
    std::string name;   // the asset name, which names its replay too
};

std::vector<ShippedLevel> ChapterFourLevels() {
    const std::vector<std::string> names =
        levelc::ParseChapterList(testsupport::ReadWholeFile(kSources / "chapter.txt")).dataList;
    std::vector<ShippedLevel> levels;
    for (std::size_t i = 0; i < names.size(); ++i) levels.push_back({"4-" + std::to_string(i + 1), names[i]});
    return levels;
}

// Clearing the chapter's last level plays the ending and leads into the outro, where the heroine
// runs again with no stage manager about; the ending's watch is recorded on the way.
TEST(ChapterFourEnding, ClearingTheLastLevelLeadsThroughTheEndingIntoTheOutro) {
    const std::vector<ShippedLevel> levels = ChapterFourLevels();
    ASSERT_FALSE(levels.empty());
    const ShippedLevel& last = levels.back();
    const testsupport::TempFolder folder;
    const auto trace = folder.Path() / "trace.jsonl";
    // There is no --until-clear here: the run must go on past the clear, so 4000 frames have to
    // cover the level, the ending and the start of the outro.
    const testsupport::GameOutcome run = testsupport::RunGame(
        folder.Path(), {"--level", last.level, "--frames", "4000", "--input-file",
                        (kReplays / (last.name + ".input")).string(), "--trace", trace.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    // The space after the number keeps a summary for "4-10" from passing for "4-1".
    ASSERT_EQ(run.Summary().rfind("wisprun: cleared " + last.level + " ", 0), 0u) << run.Summary();

    const auto stored = engine::SaveStore(folder.Path() / "save").Get("SaveData");
    ASSERT_TRUE(stored.has_value());
    // A missing flag reads as false, so it fails the check with its message.
    EXPECT_EQ((*stored)["boolVars"].value("watchChapter4", false), true) << "the ending never played";

    std::ifstream in(trace);
    std::string line, lastLine;
    bool leftTheLevel = false;
    while (std::getline(in, line)) {
        const auto step = nlohmann::json::parse(line);
        // A null chapter marks a step outside any level; together with one clear it shows that the
        // stage was left after the clear, not before it began.
        if (step["clears"] == 1 && step["chapter"].is_null()) leftTheLevel = true;
        lastLine = line;
    }
    EXPECT_TRUE(leftTheLevel) << "the stage stayed after the clear";
    // Only the final step tells where the run ended. With an empty trace there is no text to
    // parse, and the exception fails the test.
    const auto end = nlohmann::json::parse(lastLine);
    EXPECT_TRUE(end["x"].is_number()) << "the outro's heroine never came";
    EXPECT_TRUE(end["chapter"].is_null()) << "still in a level, not in the outro";
}

}  // namespace
