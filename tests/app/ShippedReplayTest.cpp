/*
 * Runs the game binary once per shipped level with that level's stored replay, and judges the run
 * by its exit code, summary, error log and trace. ShippedLevels turns the chapter.txt lists into
 * level numbers and names, and both the parameterized suite and the final test take their levels
 * from it. The first looks for a replay for each level; the second goes the other way, from the
 * replay folders back to the levels. The trace written during a run is read afterwards to measure
 * how long play went on without a new restart point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "levelc/Chapter.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

const std::filesystem::path kReplays = WISPRUN_REPLAYS;
const std::filesystem::path kSources = WISPRUN_LEVEL_SOURCES;
constexpr const char* kMostFrames = "7200";  // two minutes: every replay clears well within it
constexpr double kMostSecondsBetweenRestartPoints = 20;

struct ShippedLevel {
    int chapter;
    std::string level;  // as --level takes it, "1-3"
    std::string name;   // the asset name, which names its replay too
};

// GoogleTest finds this by argument-dependent lookup and shows a failing parameter as, say, "1-3
// (Level2)".
void PrintTo(const ShippedLevel& shipped, std::ostream* out) { *out << shipped.level << " (" << shipped.name << ")"; }

// The level sources and the replays both use this folder name, so one function serves both trees.
std::string Folder(int chapter) { return "chapter" + std::to_string(chapter); }

// Every chapter{n} folder of the level sources, by number.
std::vector<int> ShippedChapters() {
    // regex_match must cover the whole name: "chapter12" gives 12, while "chapter0", "chapter01"
    // and "chapter1-old" are passed over.
    static const std::regex kFolder("chapter([1-9][0-9]*)");
    std::vector<int> chapters;
    for (const auto& entry : std::filesystem::directory_iterator(kSources)) {
        std::smatch match;
        // match holds iterators into this string, so it has to be a named variable that lives
        // until match[1] is read.
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && std::regex_match(name, match, kFolder)) chapters.push_back(std::stoi(match[1]));
    }
    // Directory order is unspecified. Sorting the numbers, not the names, puts chapter 10 after
    // chapter 2.
    std::sort(chapters.begin(), chapters.end());
    return chapters;
}

// The order of the list matters: a name's position in it becomes the level number, so the third
// name of chapter 2 is level "2-3".
std::vector<std::string> LevelNames(int chapter) {
    return levelc::ParseChapterList(testsupport::ReadWholeFile(kSources / Folder(chapter) / "chapter.txt")).dataList;
}

// Read when the tests are listed, so a level or chapter added to the sources gets its own test.
std::vector<ShippedLevel> ShippedLevels() {
    std::vector<ShippedLevel> levels;
    for (const int chapter : ShippedChapters()) {
        const std::vector<std::string> names = LevelNames(chapter);
        for (std::size_t i = 0; i < names.size(); ++i)
            levels.push_back({chapter, std::to_string(chapter) + "-" + std::to_string(i + 1), names[i]});
    }
    return levels;
}

// The longest stretch of game time in play without a new restart point: from the start to the
// first checkpoint, between checkpoints, and from the last one to the clear.
double LongestStretchBetweenRestartPoints(const std::filesystem::path& trace) {
    std::ifstream in(trace);
    std::string line;
    // A negative since means no step in play has been seen yet. A trace without such steps returns
    // 0.
    double since = -1, longest = 0;
    nlohmann::json point;
    while (std::getline(in, line)) {
        const nlohmann::json step = nlohmann::json::parse(line);
        // Skipped steps do not reset since: play at 5 s and again at 9 s with the same restart
        // point counts as 4 s.
        if (step["nowInPlay"] != true) continue;
        const double time = step["time"].get<double>();
        const nlohmann::json here = {step["restartX"], step["restartY"]};
        // Steps at 1, 5 and 9 s with one point, then 10 and 14 s with another, give stretches of 8
        // and 4, so the result is 8.
        if (since < 0 || here != point) {
            since = time;
            point = here;
        }
        longest = std::max(longest, time - since);
    }
    return longest;
}

// GoogleTest accepts only letters, digits and underscores here and wants unique names, so
// "Level-2b" of chapter 3 becomes "Chapter3_Level_2b". Two names in a chapter must not differ in
// punctuation alone.
std::string TestName(const ::testing::TestParamInfo<ShippedLevel>& info) {
    std::string name = "Chapter" + std::to_string(info.param.chapter) + "_" + info.param.name;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class ShippedReplayTest : public ::testing::TestWithParam<ShippedLevel> {};

TEST_P(ShippedReplayTest, ClearsItsLevelFromAFreshSaveWithoutARestart) {
    const ShippedLevel& shipped = GetParam();
    const std::filesystem::path replay = kReplays / Folder(shipped.chapter) / (shipped.name + ".input");
    ASSERT_TRUE(std::filesystem::is_regular_file(replay))
        << shipped.level << " (" << shipped.name << ") has no replay at " << replay
        << "; record one with tools/replay-search";

    const testsupport::TempFolder folder;  // a fresh save
    const std::filesystem::path trace = folder.Path() / "trace.jsonl";
    const testsupport::GameOutcome run = testsupport::RunGame(
        folder.Path(), {"--level", shipped.level, "--until-clear", "--max-frames", kMostFrames, "--input-file",
                        replay.string(), "--trace", trace.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string summary = run.Summary();
    // rfind with position 0 can match only at the start, so this is a prefix test. It is an ASSERT
    // because the checks below describe a cleared run.
    ASSERT_EQ(summary.rfind("wisprun: cleared " + shipped.level + " (" + shipped.name + ") in ", 0), 0u)
        << shipped.level << " is no longer cleared by its replay " << replay
        << ": the level or the heroine changed; re-record it (docs/headless.md)\n" << summary;
    // The leading comma and space keep "10 restarts" from passing as 0.
    EXPECT_NE(summary.find(", 0 restarts, "), std::string::npos)
        << shipped.level << "'s replay only survives by restarting\n" << summary;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << shipped.level << " logs an error\n" << run.err;
    EXPECT_LE(LongestStretchBetweenRestartPoints(trace), kMostSecondsBetweenRestartPoints)
        << shipped.level << ": its replay plays longer than that without passing a checkpoint";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedReplayTest, ::testing::ValuesIn(ShippedLevels()), TestName);

TEST(ShippedReplays, EveryReplayBelongsToALevelOfItsChapter) {
    // The folder is part of the key because level names repeat between chapters.
    std::set<std::string> levels;  // "chapter2/Level3"
    for (const ShippedLevel& shipped : ShippedLevels()) levels.insert(Folder(shipped.chapter) + "/" + shipped.name);
    for (const auto& folder : std::filesystem::directory_iterator(kReplays)) {
        // Has to stop the test, since iterating over a plain file would throw.
        ASSERT_TRUE(folder.is_directory()) << folder.path() << ": replays go in a folder per chapter";
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::filesystem::path file = entry.path();
            EXPECT_EQ(file.extension(), ".input") << file;
            // "Level2.input", and "Level2.from-1.input" from a checkpoint: the level's name comes first.
            const std::string name = file.filename().string();
            // Cutting at the first dot turns both "Level2.input" and "Level2.from-1.input" into
            // "Level2"; a level name must therefore contain no dot itself.
            EXPECT_TRUE(levels.contains(folder.path().filename().string() + "/" + name.substr(0, name.find('.'))))
                << file << " replays no level of " << folder.path().filename();
        }
    }
}

}  // namespace
