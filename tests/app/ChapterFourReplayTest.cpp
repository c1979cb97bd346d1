#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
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
constexpr const char* kMostFrames = "7200";  // two minutes: every replay clears well within it

struct ShippedLevel {
    std::string level;  // as --level takes it, "4-3"
    std::string name;   // the asset name, which names its replay too
};

void PrintTo(const ShippedLevel& shipped, std::ostream* out) { *out << shipped.level << " (" << shipped.name << ")"; }

// Read when the tests are listed, so a level added to the chapter gets its own test.
std::vector<ShippedLevel> ChapterFourLevels() {
    const std::vector<std::string> names =
        levelc::ParseChapterList(testsupport::ReadWholeFile(kSources / "chapter.txt")).dataList;
    std::vector<ShippedLevel> levels;
    for (std::size_t i = 0; i < names.size(); ++i) levels.push_back({"4-" + std::to_string(i + 1), names[i]});
    return levels;
}

std::string TestName(const ::testing::TestParamInfo<ShippedLevel>& info) {
    std::string name = info.param.name;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class ChapterFourReplayTest : public ::testing::TestWithParam<ShippedLevel> {};

// The turns, the other side and the confusion zones hold the game still as they play: a replay
// that still clears without a restart shows they hand play back where the level expects.
TEST_P(ChapterFourReplayTest, ClearsItsLevelFromAFreshSaveWithoutARestart) {
    const ShippedLevel& shipped = GetParam();
    const std::filesystem::path replay = kReplays / (shipped.name + ".input");
    ASSERT_TRUE(std::filesystem::is_regular_file(replay))
        << shipped.name << " has no replay at " << replay << "; record one with tools/replay-search";

    const testsupport::TempFolder folder;
    const testsupport::GameOutcome run = testsupport::RunGame(
        folder.Path(), {"--level", shipped.level, "--until-clear", "--max-frames", kMostFrames, "--input-file",
                        replay.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string summary = run.Summary();
    ASSERT_EQ(summary.rfind("wisprun: cleared " + shipped.level + " (" + shipped.name + ") in ", 0), 0u)
        << shipped.name << " is no longer cleared by its replay " << replay << "; re-record it (docs/headless.md)\n"
        << summary;
    EXPECT_NE(summary.find(", 0 restarts, "), std::string::npos)
        << shipped.name << "'s replay only survives by restarting\n" << summary;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << shipped.name << " logs an error\n" << run.err;
}

INSTANTIATE_TEST_SUITE_P(ChapterFour, ChapterFourReplayTest, ::testing::ValuesIn(ChapterFourLevels()), TestName);

TEST(ChapterFourReplays, EveryReplayBelongsToALevelOfTheChapter) {
    std::set<std::string> names;
    for (const ShippedLevel& shipped : ChapterFourLevels()) names.insert(shipped.name);
    for (const auto& entry : std::filesystem::directory_iterator(kReplays)) {
        const std::filesystem::path file = entry.path();
        EXPECT_EQ(file.extension(), ".input") << file;
        EXPECT_TRUE(names.contains(file.stem().string())) << file << " replays no level of chapter 4";
    }
}

// Clearing the chapter's last level plays the ending and leads into the outro, where the heroine
// runs again with no stage manager about; the ending's watch is recorded on the way.
TEST(ChapterFourEnding, ClearingTheLastLevelLeadsThroughTheEndingIntoTheOutro) {
    const std::vector<ShippedLevel> levels = ChapterFourLevels();
    ASSERT_FALSE(levels.empty());
    const ShippedLevel& last = levels.back();
    const testsupport::TempFolder folder;
    const auto trace = folder.Path() / "trace.jsonl";
    const testsupport::GameOutcome run = testsupport::RunGame(
        folder.Path(), {"--level", last.level, "--frames", "4000", "--input-file",
                        (kReplays / (last.name + ".input")).string(), "--trace", trace.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.Summary().rfind("wisprun: cleared " + last.level + " ", 0), 0u) << run.Summary();

    const auto stored = engine::SaveStore(folder.Path() / "save").Get("SaveData");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)["boolVars"].value("watchChapter4", false), true) << "the ending never played";

    std::ifstream in(trace);
    std::string line, lastLine;
    bool leftTheLevel = false;
    while (std::getline(in, line)) {
        const auto step = nlohmann::json::parse(line);
        if (step["clears"] == 1 && step["chapter"].is_null()) leftTheLevel = true;
        lastLine = line;
    }
    EXPECT_TRUE(leftTheLevel) << "the stage stayed after the clear";
    const auto end = nlohmann::json::parse(lastLine);
    EXPECT_TRUE(end["x"].is_number()) << "the outro's heroine never came";
    EXPECT_TRUE(end["chapter"].is_null()) << "still in a level, not in the outro";
}

}  // namespace
