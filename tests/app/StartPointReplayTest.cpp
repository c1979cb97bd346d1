/*
 * Builds one test case per start point by joining two sources: the chapter lists give the levels,
 * and the generated stage data gives the number of checkpoints in each. Each case looks up its
 * script under the replay folder, runs the game binary with it in a fresh temporary folder, and
 * reads the outcome from the exit code, summary and error log. The case list is built before a
 * test body runs, so unreadable stage data yields fewer cases, not a failure at that point.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Level.h"
#include "levelc/Chapter.h"
#include "stage/CheckpointStart.h"
#include "stage/StageDataJson.h"
#include "support/CaseNames.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

// Every shipped level of every chapter is cleared from each of its start points, the level start
// and every checkpoint, by the script stored for it, without a restart.
namespace {

const std::filesystem::path kSources = WISPRUN_LEVEL_SOURCES;
const std::filesystem::path kStageData = WISPRUN_GENERATED_STAGE_DATA;
const std::filesystem::path kReplays = WISPRUN_REPLAYS;
constexpr const char* kMostFrames = "36000";  // ten minutes, as the prover plays

struct StartPoint {
    int chapter = 0;
    int level = 0;  // from 1
    std::string name;
    int checkpoint = 0;  // 0: the level start
};

// Gives "Chapter2 Level3 from checkpoint 1" or "Chapter2 Level3 from the start"; the test's
// failure messages use the same text through PrintToString.
void PrintTo(const StartPoint& p, std::ostream* out) {
    *out << "Chapter" << p.chapter << " " << p.name << " " << (p.checkpoint ? "from checkpoint " : "from the start");
    if (p.checkpoint) *out << p.checkpoint;
}

int CheckpointsOf(const std::filesystem::path& asset) {
    std::ifstream in(asset);
    // With exceptions turned off, a missing or malformed file gives a discarded value. The count
    // is then 0, which still leaves the level its case from the start.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    const auto level = json.is_discarded() ? std::nullopt : stage::ReadStageData(json, asset.string());
    return level ? static_cast<int>(stage::PlacementsOf(level->data, stage::kCheckpointTemplate).size()) : 0;
}

// Read when the tests are listed, so a level or checkpoint added gets its own case.
std::vector<StartPoint> ShippedStartPoints() {
    std::vector<StartPoint> points;
    // Counting stops at the first number without a chapter.txt, so chapters must be numbered from
    // 1 without gaps.
    for (int chapter = 1; std::filesystem::is_regular_file(kSources / ("chapter" + std::to_string(chapter)) / "chapter.txt");
         ++chapter) {
        const auto folder = kSources / ("chapter" + std::to_string(chapter));
        const auto names = levelc::ParseChapterList(testsupport::ReadWholeFile(folder / "chapter.txt")).dataList;
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The generated folders begin with a capital, "Chapter1", unlike the source and replay
            // folders.
            const auto asset = kStageData / ("Chapter" + std::to_string(chapter)) / (names[i] + ".asset.json");
            // The bound is inclusive because 0 stands for the level start: two checkpoints give
            // the cases 0, 1 and 2.
            for (int c = 0; c <= CheckpointsOf(asset); ++c) points.push_back({chapter, static_cast<int>(i + 1), names[i], c});
        }
    }
    return points;
}

class StartPointReplayTest : public ::testing::TestWithParam<StartPoint> {};

TEST_P(StartPointReplayTest, ItsStoredScriptClearsWithoutARestart) {
    const StartPoint& p = GetParam();
    const std::string where = testing::PrintToString(p);
    const auto file = kReplays / ("chapter" + std::to_string(p.chapter)) / prover::ScriptName(p.name, {p.checkpoint, {}});
    ASSERT_TRUE(std::filesystem::is_regular_file(file))
        << where << " has no stored script " << file << "; make it with scripts/prove " << p.chapter << "-" << p.level;

    const std::string level = std::to_string(p.chapter) + "-" + std::to_string(p.level);
    std::vector<std::string> args{"--level", level, "--until-clear", "--max-frames", kMostFrames, "--input-file",
                                  file.string()};
    // A run from the level start leaves the option out; checkpoint 2 adds "--from-checkpoint 2".
    if (p.checkpoint) args.insert(args.end(), {"--from-checkpoint", std::to_string(p.checkpoint)});
    const testsupport::TempFolder folder;
    const testsupport::GameOutcome run = testsupport::RunGame(folder.Path(), args);
    ASSERT_EQ(run.code, 0) << where << "\n" << run.err;
    const std::string summary = run.Summary();
    // From here on the checks are EXPECTs, so one run can report a missed clear, a restart and a
    // logged error together.
    EXPECT_EQ(summary.rfind("wisprun: cleared " + level + " (" + p.name + ") in ", 0), 0u)
        << where << " is not cleared by " << file << "; prove it again with scripts/prove " << level << "\n" << summary;
    EXPECT_NE(summary.find(", 0 restarts"), std::string::npos) << where << " needs a restart\n" << summary;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << where << " logs an error\n" << run.err;
}

INSTANTIATE_TEST_SUITE_P(Shipped, StartPointReplayTest, ::testing::ValuesIn(ShippedStartPoints()),
                         testsupport::PrintedName{});

}  // namespace
