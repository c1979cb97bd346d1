/*
 * Runs the whole game from the command line in a temporary folder and checks the level records it
 * leaves behind. A test passes a script of timed presses to RunGame, then opens the save store
 * under the same folder with RowOf and looks at one level's row. Runs that share a folder add to
 * the same row, so their order matters. Row keys count levels from one while the replay files
 * count from zero: Level2 clears 1-3 and Level3 clears 1-4.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SaveData.h"
#include "platform/save/SaveStore.h"
#include "records/GhostFrame.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

using testsupport::RunGame;

// The line breaks are dropped so that the script is one argument and can be compared directly with
// the stored runInput.
std::string Replay(const std::string& level) {
    std::string text = testsupport::ReadWholeFile(std::filesystem::path(WISPRUN_REPLAYS) / "chapter1" / (level + ".input"));
    std::erase(text, '\n');
    return text;
}

// The same presses `frames` later.
std::string Later(const std::string& script, long long frames) {
    std::string moved;
    // Group 1 is the frame of a press, group 3 the end of a held one. The regex is a named
    // variable because the iterator keeps pointing at it. With frames at 60, @10-20 becomes @70-80
    // and @10 becomes @70.
    const std::regex frame("@(\\d+)(-(\\d+))?");
    auto at = std::sregex_iterator(script.begin(), script.end(), frame);
    std::size_t last = 0;
    for (; at != std::sregex_iterator(); ++at) {
        // Copies the text between the previous match and this one unchanged, then writes the moved
        // frame.
        moved += script.substr(last, static_cast<std::size_t>(at->position()) - last) + "@" +
                 std::to_string(std::stoll((*at)[1]) + frames);
        if ((*at)[3].matched) moved += "-" + std::to_string(std::stoll((*at)[3]) + frames);
        last = static_cast<std::size_t>(at->position() + at->length());
    }
    // What follows the last match; a script without frames comes back as it was.
    return moved + script.substr(last);
}

// Opens the store anew on each call, so call it after the run has ended. A level without a row
// gives a default one, and the copy outlives the store.
engine::save::RecordRow RowOf(const std::filesystem::path& folder, const std::string& key) {
    const engine::SaveStore store(folder / "save");
    const auto found = store.Records().find(key);
    return found == store.Records().end() ? engine::save::RecordRow{} : found->second;
}

// A new fixture is built for each test, so no row carries over from one test to the next.
class RecordsGame : public ::testing::Test {
protected:
    testsupport::TempFolder folder;
    // Level 2 cleared by its replay, paused for a second on the way: 59 frames slower.
    const std::string slowClear = "back@250,back@310," + Later(Replay("Level2"), 60);
};

// Four runs build up one row, which is copied after each. The slow clear has to come before the
// fast one, or nothing would show that a better run replaces the kept one.
TEST_F(RecordsGame, RestartsADeathAndTwoClearsMakeTheRow) {
    // Two restarts, the second once the first flight is over; not cleared.
    ASSERT_EQ(RunGame(folder.Path(), {"--level", "1-4", "--input", "restart@200,restart@620", "--frames", "800"}).code, 0);
    const auto restarted = RowOf(folder.Path(), "1-4");
    // Without input she falls to her death.
    ASSERT_EQ(RunGame(folder.Path(), {"--level", "1-4", "--frames", "900"}).code, 0);
    const auto died = RowOf(folder.Path(), "1-4");
    ASSERT_EQ(RunGame(folder.Path(), {"--level", "1-4", "--input", "back@200,back@260," + Later(Replay("Level3"), 60),
                                      "--until-clear"}).code, 0);
    const auto slow = RowOf(folder.Path(), "1-4");
    ASSERT_EQ(RunGame(folder.Path(), {"--level", "1-4", "--input", Replay("Level3"), "--until-clear"}).code, 0);
    const auto fast = RowOf(folder.Path(), "1-4");

    // Attempts go 2, 3, 3, 3: the two restarts and the death add one each, the clears add none.
    EXPECT_EQ(std::tuple(restarted.attempts, restarted.deaths, restarted.clears), std::tuple(2, 0, 0));
    EXPECT_FALSE(restarted.best);
    EXPECT_EQ(std::tuple(died.attempts, died.deaths, died.clears), std::tuple(3, 1, 0));
    EXPECT_EQ(std::tuple(slow.attempts, slow.deaths, slow.clears), std::tuple(3, 1, 1));
    EXPECT_EQ(std::tuple(fast.attempts, fast.deaths, fast.clears), std::tuple(3, 1, 2));
    // The best times are optional and are dereferenced below, so the test must stop here if one is
    // missing.
    ASSERT_TRUE(slow.best && fast.best);
    EXPECT_EQ(*slow.best - *fast.best, 59) << "the pause counts in the time";
    // Play starts at frame 184 and the clear comes at 2417, which makes a time of 2233 frames.
    EXPECT_EQ(*fast.best, 2417 - 184) << "from the start of play to the clear";
    EXPECT_FALSE(fast.bestAssisted);
    EXPECT_EQ(fast.runInput, Replay("Level3")) << "the faster run is kept";
    EXPECT_NE(fast.bestDate, "");
    EXPECT_FALSE(fast.runGhost.empty());
}

// The assisted time goes into bestAssisted, while best and the kept run stay with the slower clear
// made without an assist.
TEST_F(RecordsGame, AFasterBestWithAnAssistKeepsTheRunWithout) {
    ASSERT_EQ(RunGame(folder.Path(), {"--level", "1-3", "--input", slowClear, "--until-clear"}).code, 0);
    ASSERT_EQ(RunGame(folder.Path(), {"--level", "1-3", "--assist", "air-jump", "--input", Replay("Level2"), "--until-clear"}).code, 0);
    const auto row = RowOf(folder.Path(), "1-3");
    ASSERT_TRUE(row.best && row.bestAssisted);
    EXPECT_EQ(*row.best - *row.bestAssisted, 59);
    EXPECT_EQ(row.runAssists, "");
    EXPECT_EQ(row.runInput, std::regex_replace(slowClear, std::regex("back"), "cancel")) << "Escape, as --record names it";

    const auto listed = RunGame(folder.Path(), {"--records"});
    EXPECT_EQ(listed.code, 0);
    // The columns are matched to the space. Both clears count, the assisted one too. Times are
    // frames over 60, cut to two decimals and not rounded: 1411 / 60 = 23.516 shows as 23.51.
    EXPECT_NE(listed.out.find("1-3           0       0       2  23.51 s (1411)     22.53 s (1352)"), std::string::npos)
        << listed.out;
}

TEST_F(RecordsGame, AnExportedBestReplaysToTheSameClear) {
    // Reached through the title and stage select, 120 frames later than a --level start.
    const std::string walked = "submit@90,submit@121," + Later(slowClear, 120);
    // The second folder starts without records, so its best time can only come from the exported
    // script.
    testsupport::TempFolder fresh;
    {
        // Past the intro with 1-2 cleared: stage select picks 1-3.
        SaveData seen = SaveData::Fresh();
        // The cleared stage counts from zero, so 1 stands for level 1-2.
        seen.unlockedChapter = seen.clearedChapter = 1;
        seen.clearedStage = 1;
        seen.boolVars["watchIntro"] = true;
        engine::SaveStore(folder.Path() / "save").Set(SaveData::kStoreKey, seen.ToJson());
    }
    const auto played = RunGame(folder.Path(), {"--input", walked, "--until-clear"});
    ASSERT_NE(played.Summary().find("cleared 1-3"), std::string::npos) << played.Summary();

    const auto file = folder.Path() / "best.input";
    const auto exported = RunGame(folder.Path(), {"--export-best", "1-3", file.string()});
    ASSERT_EQ(exported.code, 0) << exported.err;
    const auto replayed = RunGame(fresh.Path(), {"--level", "1-3", "--input-file", file.string(), "--until-clear"});
    // 1595 is the 184 frames before play plus the 1411 of the slow clear. The 120 extra frames
    // spent in the menus are therefore not in the exported script.
    EXPECT_EQ(replayed.Summary(), "wisprun: cleared 1-3 (Level2) in 1595 frames (26.6 s), 0 restarts, keys 3/3");
    EXPECT_EQ(RowOf(fresh.Path(), "1-3").best, RowOf(folder.Path(), "1-3").best);
}

TEST_F(RecordsGame, TheKeptGhostIsTheRunStepByStep) {
    const auto trace = folder.Path() / "run.jsonl";
    ASSERT_EQ(RunGame(folder.Path(), {"--level", "1-3", "--input", Replay("Level2"), "--until-clear", "--trace",
                                      trace.string()}).code, 0);
    // Decoding can fail, so the result is tested before use.
    const auto ghost = records::DecodeGhost(RowOf(folder.Path(), "1-3").runGhost);
    ASSERT_TRUE(ghost && !ghost->empty());
    // Every step from the frame after play began (184 from --level) to the clear, in order.
    std::vector<nlohmann::json> steps;
    std::istringstream lines(testsupport::ReadWholeFile(trace));
    for (std::string line; std::getline(lines, line);) {
        auto step = nlohmann::json::parse(line);
        // Filters on both ends: the frames before play and those after the clear have no place in
        // the ghost.
        if (step["frame"] > 184 && step["clears"] == 0) steps.push_back(std::move(step));
    }
    // The sizes must agree first, since the loop indexes both lists with the same i.
    ASSERT_EQ(ghost->size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const records::GhostFrame& g = (*ghost)[i];
        SCOPED_TRACE(steps[i].dump());
        // Ghost frames count from the start of play, so ghost frame 1 pairs with trace frame 185.
        ASSERT_EQ(g.frame + 184, steps[i]["frame"].get<long long>());
        ASSERT_NEAR(g.x, steps[i]["x"].get<float>(), 1e-4);
        ASSERT_NEAR(g.y, steps[i]["y"].get<float>(), 1e-4);
        ASSERT_EQ(g.shown, steps[i]["visible"].get<bool>());
    }
}

// A command line that the game must turn down, with the exit code and message it must give.
struct Refusal {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::vector<std::string> args;
    // In the cases below, 1 is a well-formed request with nothing to export and 2 a command line
    // that is wrong in itself.
    int code;
    // Only a part of the error output; the rest may differ.
    const char* says;
};

class RecordsRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(RecordsRefusal, SaysWhyAndFails) {
    testsupport::TempFolder folder;
    const auto outcome = RunGame(folder.Path(), GetParam().args);
    EXPECT_EQ(outcome.code, GetParam().code);
    EXPECT_NE(outcome.err.find(GetParam().says), std::string::npos) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordsRefusal,
    ::testing::Values(
        Refusal{"NoRun", {"--export-best", "1-3", "/tmp/unused.input"}, 1, "level 1-3 has no best run to export"},
        Refusal{"NotALevel", {"--export-best", "13", "x.input"}, 2, "--export-best needs CHAPTER-LEVEL"},
        Refusal{"NoFile", {"--export-best", "1-3"}, 2, "--export-best needs a value"},
        Refusal{"Both", {"--records", "--export-best", "1-3", "x"}, 2, "give --records or --export-best, not both"}),
    [](const auto& param) { return std::string(param.param.name); });

// Having nothing to list is not an error: the exit code stays 0 and the output is exactly this
// line.
TEST(RecordsListing, AFreshSaveHasNone) {
    testsupport::TempFolder folder;
    const auto outcome = RunGame(folder.Path(), {"--records"});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.out, "No level records yet.\n");
}

}  // namespace
