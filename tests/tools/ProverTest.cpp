/*
 * Tests the prover from its parts up to the whole program. Hand-written steps become trace samples
 * for the run judge, and outcomes are scored against one another. Level sources are compiled in
 * memory for the lints. The last tests write compiled levels to a temporary folder and play them,
 * through the prover program or the worker pool directly. Expected coordinates follow the grid: a
 * cell is 1 by 1, and the bottom row starts at y 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Level.h"
#include "Workers.h"
#include "Lints.h"
#include "RunJudge.h"
#include "levelc/Compile.h"
#include "stage/CheckpointStart.h"
#include "stage/StageDataJson.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

using prover::Outcome;

// One physics step as the judge reads it.
struct Step {
    long long frame;
    float x, y;
    // Counts from the level's beginning, so it includes keys that were taken before the start
    // under test.
    int keysTaken = 0;
    bool inFly = false;
    int clears = 0;
    // A change of this value between steps stands for a newly lit restart point.
    float restartX = 4.5f;
    bool inPlay = true;
};

// Gives the sample a heroine and a stage before writing through them. restartY stays 0, so restart
// points differ in x alone.
stage::TraceSample SampleOf(const Step& s) {
    stage::TraceSample sample;
    sample.frame = s.frame;
    sample.nowInPlay = s.inPlay;
    sample.clears = s.clears;
    sample.heroine = stage::TraceHeroine{};
    sample.heroine->x = s.x;
    sample.heroine->y = s.y;
    sample.heroine->inFly = s.inFly;
    sample.stage = stage::TraceStage{};
    sample.stage->keysTaken = s.keysTaken;
    sample.stage->restartX = s.restartX;
    sample.stage->restartY = 0.0f;
    return sample;
}

// The goals of a start where `keysAtStart` keys are taken: those keys are no goal.
Outcome Judge(const prover::Goals& goals, int keysAtStart, const std::vector<Step>& steps) {
    prover::Goals left = goals;
    // Drops goals from the end of the list, whichever keys were taken. keysAtStart must not exceed
    // the number of keys, or the unsigned subtraction wraps to a huge size.
    left.keys.resize(left.keys.size() - static_cast<std::size_t>(keysAtStart));
    prover::RunJudge judge(left, keysAtStart);
    for (const Step& s : steps) judge.See(SampleOf(s));
    return judge.Result();
}

// A key at (10, 1) and the exit at (30, 0): her middle is 1 above her feet.
const prover::Goals kGoals{{{10, 1}}, {30, 0}};

// Distances run from her middle to the current goal: with her feet at (8, 0) the middle is (8, 1),
// 2 from the key at (10, 1). With the key gone, feet at (25, 0) give hypot(5, 1) to the exit at
// (30, 0).
TEST(RunJudge, ReadsWhatARunAchieved) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int keysAtStart;
        bool cleared;
        int keys;
        double closest;
        long long closestFrame, deathFrame;
    };
    // Frame 204 touches the key but follows the death at 203, so 2 from frame 201 stands. Frame
    // 203 at x 8.1 lowers the closest to 1.9, yet the frame stays 201, as the gain is only 0.1.
    // The clearing step is not measured: at x 30 the distance would be 1, but hypot(1, 1) from
    // frame 200 is kept.
    const Case cases[] = {
        {"she comes closest to the key, then dies: the death ends what counts",
         {{200, 2, 0}, {201, 8, 0}, {202, 6, 0}, {203, 6, 0, 0, true}, {204, 10, 0}},
         0, false, 0, 2, 201, 203},
        {"steps before play are no part of it", {{100, 10, 0, 0, false, 0, 4.5f, false}, {200, 2, 0}}, 0, false, 0, 8, 200, 0},
        {"a key taken makes the exit her goal, measured afresh",
         {{200, 9, 0}, {201, 10, 0, 1}, {202, 25, 0, 1}}, 0, false, 1, std::hypot(5.0, 1.0), 202, 0},
        {"keys taken before the start count only as gone",
         {{200, 25, 0, 1}, {201, 26, 0, 1}}, 1, false, 0, std::hypot(4.0, 1.0), 201, 0},
        {"the first arrival near the closest is the one kept",
         {{200, 7, 0}, {201, 8, 0}, {202, 5, 0}, {203, 8.1f, 0}}, 0, false, 0, 1.9, 201, 0},
        {"a clear is a clear", {{200, 29, 0, 1}, {201, 30, 0, 1, false, 1}}, 0, true, 1, std::hypot(1.0, 1.0), 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = Judge(kGoals, c.keysAtStart, c.steps);
        EXPECT_EQ(o.cleared, c.cleared);
        EXPECT_EQ(o.keys, c.keys);
        EXPECT_NEAR(o.closest, c.closest, 1e-4);
        EXPECT_EQ(o.closestFrame, c.closestFrame);
        EXPECT_EQ(o.deathFrame, c.deathFrame);
    }
}

// The change of restartX from 4.5 to 50 ends the first stretch and starts the second; the clear
// ends that one.
TEST(RunJudge, MeasuresTheLongestStretchBetweenRestartPoints) {
    // Lit at frame 500 (after 300 frames from the start at 200), cleared at 1900: 1400 frames.
    const Outcome o = Judge(kGoals, 0, {{200, 5, 0}, {500, 50, 0, 0, false, 0, 50}, {1900, 30, 0, 1, false, 1, 50}});
    EXPECT_EQ(o.longestStretch, 1400);
    EXPECT_EQ(o.stretchFrom.x, 50);
}

TEST(RunJudge, ScoresClearsThenKeysThenNearness) {
    Outcome far, near, key, clear;
    far.closest = 10;
    near.closest = 9.4;
    key.keys = 1;
    key.closest = 40;
    clear.cleared = true;
    EXPECT_TRUE(prover::Improves(near, far));
    EXPECT_TRUE(prover::Improves(key, near));
    EXPECT_TRUE(prover::Improves(clear, key));
    // From 10 to 9.6 gains 0.4 and does not count, while 9.4 above gains 0.6 and does.
    Outcome almost = far;
    almost.closest = 9.6;  // closer by less than the progress step
    EXPECT_FALSE(prover::Improves(almost, far));
    EXPECT_FALSE(prover::Improves(far, far));
}

// The label is what the expected lints begin with. Checkpoints and keys are read out of the data
// once, here, so a test that changes the data afterwards must read them again.
prover::Level LevelFrom(const std::string& source) {
    prover::Level level;
    level.label = "1-1 (Fixture)";
    level.data = levelc::CompileLevelText(source).data;
    level.checkpoints = stage::PlacementsOf(level.data, stage::kCheckpointTemplate);
    level.keys = stage::PlacementsOf(level.data, stage::kKeyTemplate);
    return level;
}

// The distance runs to the edge of the zone, not its centre. The zone at (2.5, 1.5) covers x 2 to
// 3, which is 0.5 from the start at x 1.5. The one at (8.5, 0.5) has a corner at (9, 1), and from
// the checkpoint at (9.5, 2) that is hypot(0.5, 1), about 1.1.
TEST(ProverLints, NameThePlaceOfEachFaultInALevelsData) {
    struct Case {
        const char* name;
        const char* source;
        std::vector<std::string> lints;  // the start of each, in order
    };
    const Case cases[] = {
        {"a clean level", "grid\n >   k   c   ^^^  E\n####################\nend\n", {}},
        {"a death zone beside the start",
         "grid\n >^         E\n#############\nend\n",
         {"1-1 (Fixture): the death zone at (2.5, 1.5) is 0.5 from the level start at (1.5, 1), under 2"}},
        {"a death zone under a checkpoint's floor",
         "grid\n >       c     E\n################\n########^#######\nend\n",
         {"1-1 (Fixture): the death zone at (8.5, 0.5) is 1.1 from checkpoint 1 at (9.5, 2), under 2"}},
        {"a death zone 2 away is far enough", "grid\n >  ^       E\n#############\nend\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lints = prover::LintPlacements(LevelFrom(c.source));
        ASSERT_EQ(lints.size(), c.lints.size()) << (lints.empty() ? "" : lints.front());
        for (std::size_t i = 0; i < lints.size(); ++i) EXPECT_EQ(lints[i].rfind(c.lints[i], 0), 0u) << lints[i];
    }
}

TEST(ProverLints, NameAKeyInsideSolidGround) {
    // A grid holds one thing per cell, so the key goes into the ground by hand.
    prover::Level level = LevelFrom("grid\n >   \"\"\"\"~~  E\n##############\nend\n");
    // The grass fills columns 5 to 8 and the water columns 9 and 10. The four grass cells merge
    // into one box with its centre at (7, 1.5), the place the lint names.
    for (const float x : {6.5f, 10.5f}) {  // in the grass, in the water
        stage::ObjectData key;
        key.objectTemplate.id = "Key";
        key.tDatas.push_back({{x, 1.5f, 0}, engine::Quaternion::Identity(), {1, 1, 1}});
        level.data.objectDatas.push_back(key);
    }
    // LevelFrom listed the keys before these two were added.
    level.keys = stage::PlacementsOf(level.data, stage::kKeyTemplate);
    const std::vector<std::string> lints = prover::LintPlacements(level);
    ASSERT_EQ(lints.size(), 1u) << "water is no solid ground";
    EXPECT_EQ(lints[0], "1-1 (Fixture): key 1 at (6.5, 1.5) is inside the Ground Grass at (7, 1.5)");
}

TEST(ProverLints, NameWhatARunShows) {
    const prover::Level level = LevelFrom("grid\n >  k    k    E\n################\nend\n");
    Outcome clear;
    clear.cleared = true;
    // The limit itself is allowed and one frame more is not. The message still reads 20.0 s,
    // because a single frame vanishes in the rounding to one decimal.
    clear.longestStretch = prover::kLongestStretchFrames;
    EXPECT_TRUE(prover::LintRun(level, "the start", clear).empty()) << "20 s is allowed";
    clear.longestStretch += 1;
    clear.stretchFrom = {1.5, 1};
    ASSERT_EQ(prover::LintRun(level, "the start", clear).size(), 1u);
    EXPECT_EQ(prover::LintRun(level, "the start", clear)[0],
              "1-1 (Fixture) from the start: 20.0 s of play from the restart point at (1.5, 1) to the next restart "
              "point or the exit, over 20 s");

    Outcome stuck;
    // One of two keys is taken, and the closest point (8, 2) is nearer to the key at x 9.5 than to
    // the one at x 4.5, so key 2 is the one named.
    stuck.keys = 1;
    stuck.closestAt = {8, 2};
    EXPECT_EQ(prover::LintNoWay(level, "the start", stuck).at(0),
              "1-1 (Fixture) from the start: key 2 at (9.5, 1.5) is not reached");
    stuck.keys = 2;
    EXPECT_EQ(prover::LintNoWay(level, "the start", stuck).at(0),
              "1-1 (Fixture) from the start: the exit at (14.5, 1) is not reached after the last key");
}

// The checkpoint number and the keys held there both go into the name, so scripts for different
// starts do not overwrite one another. The level's own start adds nothing.
TEST(ProverLints, ScriptsAreNamedAfterTheirStart) {
    EXPECT_EQ(prover::ScriptName("Level2", {}), "Level2.input");
    EXPECT_EQ(prover::ScriptName("Level2", {1, {}}), "Level2.from-1.input");
    EXPECT_EQ(prover::ScriptName("Level2", {3, {1, 3}}), "Level2.from-3.keys-1-3.input");
}

// Runs the real prover on a level source; the report is its standard output.
struct ProverRun {
    // -1 when the command did not exit normally.
    int code;
    std::string report;
};

// Compiles the source to a level file, runs the prover through the shell and reads back what it
// printed. The name counts: the level's label and the script names are made from it. Runs sharing
// a folder overwrite the same report.txt.
ProverRun Prove(const testsupport::TempFolder& folder, const std::string& name, const std::string& source,
                const std::string& outDir, int jobs) {
    const auto file = folder.Path() / (name + ".asset.json");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // prover opens it.
    std::ofstream(file) << nlohmann::json{{"data", stage::ToJson(levelc::CompileLevelText(source).data)}}.dump();
    const auto report = folder.Path() / "report.txt";
    // The leading assignments set the environment for this command alone; with the offscreen
    // driver SDL needs no display. --max-runs bounds the search.
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen ALSOFT_LOGLEVEL=0 ") + WISPRUN_PROVER +
                                " --level-file " + testsupport::ShellQuoted(file.string()) + " --out-dir " +
                                testsupport::ShellQuoted((folder.Path() / outDir).string()) + " --jobs " +
                                std::to_string(jobs) + " --max-runs 300 >" +
                                testsupport::ShellQuoted(report.string()) + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testsupport::ReadWholeFile(report)};
}

// A checkpoint in a sealed room: the start clears, the checkpoint has no way through, and the
// run says so.
TEST(ProverRun, ReportsACheckpointWithNoWayThrough) {
    const testsupport::TempFolder folder;
    const ProverRun run = Prove(folder, "Sealed",
                                "bounds -2,-2 30,14\n"
                                "grid\n"
                                "##########\n"
                                "#        #\n"
                                "#        #\n"
                                "#        #\n"
                                "#        #\n"
                                "#        #\n"
                                "#  c     #  >    E  #\n"
                                "#####################\n"
                                "end\n",
                                "scripts", 2);
    const std::string& report = run.report;
    // One start without a way through makes the exit code 1, even though the level's own start got
    // its script.
    EXPECT_EQ(run.code, 1) << report;
    EXPECT_NE(report.find("1-1 (Sealed) from the start: wrote Sealed.input"), std::string::npos) << report;
    EXPECT_NE(report.find("1-1 (Sealed) from checkpoint 1: no way through; furthest: keys 0"), std::string::npos)
        << report;
    EXPECT_NE(report.find("lint 1-1 (Sealed) from checkpoint 1: the exit at (17.5, 1) is not reached\n"),
              std::string::npos)
        << report;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "scripts" / "Sealed.input"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "scripts" / "Sealed.from-1.input"));
}

// From the checkpoint the nearest key lies behind her, and only a lap over both spikes and
// back reaches it: chasing it first she never gets past the second spike, as no jump brings
// her nearer. Taken in the order she meets them, the key ahead first, each jump does.
TEST(ProverRun, TakesTheKeyAheadFirstWhereTheNearestLeadsNowhere) {
    // The checkpoint stands in column 11, with keys in columns 7 and 59: one is 4 behind her, the
    // other 48 ahead. The spikes in columns 24 and 44 are both on the way to the far key.
    const testsupport::TempFolder folder;
    const ProverRun run = Prove(folder, "Ahead",
                                "bounds -2,-2 74,14\n"
                                "grid\n"
                                "#                                                                      #\n"
                                "#                                                                      #\n"
                                "#                                                                      #\n"
                                "#                                                                      #\n"
                                "#  >   k   c            ^                   ^              k    E      #\n"
                                "########################################################################\n"
                                "end\n",
                                "scripts", 2);
    EXPECT_EQ(run.code, 0) << run.report;
    EXPECT_NE(run.report.find("1-1 (Ahead) from checkpoint 1: wrote Ahead.from-1.input"), std::string::npos)
        << run.report;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "scripts" / "Ahead.from-1.input"));
}

// Trials that end at different frames finish out of order; each result still comes back in
// the place of its trial, so the search is the same whatever the number of workers.
TEST(ProverWorkers, HandBackResultsInTheOrderAsked) {
    const testsupport::TempFolder folder;
    const auto file = folder.Path() / "Floor.asset.json";
    std::ofstream(file) << nlohmann::json{{"data", stage::ToJson(levelc::CompileLevelText(
                                                       "grid\n#  >                 E  #\n##########################\nend\n")
                                                       .data)}}
                               .dump();
    engine::LaunchOptions options;
    options.levelFile = file;
    std::string error;
    const auto level = prover::ReadLevel(options, error);
    ASSERT_TRUE(level) << error;
    prover::Workers workers(*level, 3, WISPRUN_GAME, std::nullopt);
    // Each end lies before frame 285, so no trial clears and each summary gives the frame it
    // stopped at. The ends differ, which ties a summary to its trial. The longest comes first, so
    // that shorter ones can overtake it on the other workers.
    const std::vector<long long> ends = {250, 30, 40, 50, 60, 200};  // she reaches the exit at 285
    std::vector<prover::Trial> trials;
    for (long long end : ends) trials.push_back({{}, {}, end, true});
    const std::vector<prover::Played> played = workers.PlayAll(trials);
    ASSERT_EQ(played.size(), ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        EXPECT_EQ(played[i].summary.rfind("not cleared after " + std::to_string(ends[i]) + " frames", 0), 0u)
            << "trial " << i << ": " << played[i].summary;
    }
    EXPECT_EQ(workers.Runs(), static_cast<long long>(ends.size()));
}

}  // namespace
