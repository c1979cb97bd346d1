/*
 * Runs the real game binary and checks the sound log it writes. Recorded inputs play six levels
 * through to their clear, and each log line is parsed into frame, clip and source, then tallied by
 * clip and source. The tallies are compared with what the run's own summary reports, such as keys
 * and restarts, so sound and play must agree. A separate test covers restarts and a log path that
 * cannot be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

const std::filesystem::path kReplays = std::filesystem::path(WISPRUN_REPLAYS) / "chapter1";

// The log reader fills this by position, so the field order has to match the columns.
struct Started {
    long long frame = 0;
    std::string clip;
    std::string source;
};

// The log's lines, each "<frame>\t<clip>\t<source>"; a line of another shape fails the test.
std::vector<Started> ReadSoundLog(const std::filesystem::path& file) {
    std::vector<Started> lines;
    std::istringstream text(testsupport::ReadWholeFile(file));
    static const std::regex kLine(R"((\d+)\t([^\t]+)\t([^\t]+))");
    for (std::string line; std::getline(text, line);) {
        std::smatch m;
        // This failure does not end the function, so the remaining lines are still read; the match
        // is then empty and the bad line is left out of the result.
        EXPECT_TRUE(std::regex_match(line, m, kLine)) << "a line of another shape: " << line;
        if (!m.empty()) lines.push_back({std::stoll(m[1]), m[2], m[3]});
    }
    return lines;
}

// How often each "clip from source" starts.
std::map<std::string, int> Count(const std::vector<Started>& lines) {
    std::map<std::string, int> counts;
    for (const Started& s : lines) ++counts[s.clip + " from " + s.source];
    return counts;
}

// Gives the number before the slash, so "keys 2/3" yields 2. Without such a part it gives -1,
// which no tally can equal, so the pickup check fails instead of passing unnoticed.
int KeysOf(const std::string& summary) {
    std::smatch m;
    return std::regex_search(summary, m, std::regex(R"(keys (\d+)/)")) ? std::stoi(m[1]) : -1;
}

class SoundLogReplay : public ::testing::TestWithParam<int> {};

TEST_P(SoundLogReplay, AClearedReplayLogsEverySoundOfPlayInFrameOrder) {
    const int index = GetParam();
    const testsupport::TempFolder folder;
    const auto log = folder.Path() / "sounds.txt";
    // Levels are named from 1 but replay files from 0: index 2 plays level 1-3 with Level2.input.
    // The frame limit ends a run that never clears.
    const auto run = testsupport::RunGame(
        folder.Path(), {"--level", "1-" + std::to_string(index + 1), "--until-clear", "--max-frames", "7200",
                        "--input-file", (kReplays / ("Level" + std::to_string(index) + ".input")).string(),
                        "--sound-log", log.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_NE(run.Summary().find("cleared"), std::string::npos) << run.Summary();
    const auto lines = ReadSoundLog(log);
    ASSERT_FALSE(lines.empty());
    // Equal frames are allowed, since several sounds may start in one frame.
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_LE(lines[i - 1].frame, lines[i].frame);

    int footsteps = 0;
    int jumps = 0;
    for (const Started& s : lines) {
        // Chapter 1 is stone throughout: the untagged surface.
        if (s.source == "FootstepSound") {
            EXPECT_EQ(s.clip, "footstep_untagged") << "frame " << s.frame;
            ++footsteps;
        }
        if (s.source == "JumpSound") {
            EXPECT_EQ(s.clip, "jump_untagged") << "frame " << s.frame;
            ++jumps;
        }
    }
    // The clip checks above run only for matching sources, so these totals make sure that there
    // was something to check.
    EXPECT_GT(footsteps, 10);
    EXPECT_GT(jumps, 0);
    // Looking up a missing name in the map adds it with 0, so a sound that never started compares
    // as zero.
    auto counts = Count(lines);
    // Whole-number division: 7 jumps ask for at least 3 landings.
    EXPECT_GE(counts["landing from LandingSound"], jumps / 2) << "most jumps end on the ground";
    EXPECT_GE(counts["checkpoint from Checkpoint"], 1);
    EXPECT_EQ(counts["stage_clear from Exit"], 1);
    EXPECT_EQ(counts["music_chapter1_loop from BGMPlayer"], 1) << "one start for the whole level";
    EXPECT_EQ(counts["ambience_chapter1_loop from Ambience"], 1);
    const int keys = KeysOf(run.Summary());
    EXPECT_EQ(counts["key_pickup from Pickup Sound"], keys);
    EXPECT_EQ(counts["exit_open from Opening Sound"], keys > 0 ? 1 : 0) << "the exit opens when keys were out";
    EXPECT_EQ(counts["flight from FlightSound"], 0) << "the replays never restart";
}

// The range leaves out its end, so the indices are 0 to 5.
INSTANTIATE_TEST_SUITE_P(ChapterOne, SoundLogReplay, ::testing::Range(0, 6));

TEST(SoundLogRun, EachRestartFlightIsHeardAndAnUnwritableLogRefusesTheLaunch) {
    const testsupport::TempFolder folder;
    const auto log = folder.Path() / "sounds.txt";
    // Without input the heroine runs into the pits of 1-4.
    const auto run = testsupport::RunGame(folder.Path(), {"--level", "1-4", "--frames", "1200", "--sound-log", log.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    std::smatch m;
    // The match keeps iterators into this string, so it must live as long as m is read.
    const std::string summary = run.Summary();
    ASSERT_TRUE(std::regex_search(summary, m, std::regex(R"((\d+) restarts)"))) << summary;
    // With no restart at all, the comparison below would hold as 0 = 0 and prove nothing.
    ASSERT_GT(std::stoi(m[1]), 0) << summary;
    EXPECT_EQ(Count(ReadSoundLog(log))["flight from FlightSound"], std::stoi(m[1]));

    // The folder "no" does not exist in the fresh temporary folder, so the log file cannot be
    // created.
    const auto refused = testsupport::RunGame(folder.Path(), {"--frames", "1", "--sound-log", (folder.Path() / "no" / "such").string()});
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find("--sound-log: cannot write"), std::string::npos) << refused.err;
}

}  // namespace
