#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levelc/Compile.h"
#include "stage/StageDataJson.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

using testsupport::GameOutcome;

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A key on the way to the exit: she clears it without any input.
        const stage::StageData level = levelc::CompileLevelText(R"(
bounds -2,-8 60,24
grid at=0,-2
##
##                                        ##
##  >           k            E            ##
############################################
end
)");
        folder.Write("Fixture.asset.json", stage::ToJson(level).dump());
        levelFile = (folder.Path() / "Fixture.asset.json").string();
    }

    GameOutcome Game(const std::vector<std::string>& args) const { return testsupport::RunGame(folder.Path(), args); }

    testsupport::TempFolder folder;
    std::string levelFile;
};

TEST_F(GameRunTest, ALevelFileRunUntilItsClearTracesEveryStepAndSumsUp) {
    const GameOutcome run = Game({"--level-file", levelFile, "--until-clear", "--max-frames", "3000", "--trace", "-"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string summary = run.Summary();
    EXPECT_EQ(summary.rfind("wisprun: cleared 1-1 (Fixture) in ", 0), 0u) << summary;
    EXPECT_NE(summary.find(", 0 restarts, keys 1/1"), std::string::npos) << summary;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

    std::istringstream lines(run.out);
    std::string line;
    long long steps = 0;
    nlohmann::json last;
    while (std::getline(lines, line)) {
        last = nlohmann::json::parse(line);
        ASSERT_EQ(last["step"], ++steps);
    }
    EXPECT_EQ(last["clears"], 1) << "the run stops in the frame of the clear";
    const std::string frames = " in " + std::to_string(last["frame"].get<long long>()) + " frames ";
    EXPECT_NE(summary.find(frames), std::string::npos) << summary;
}

TEST_F(GameRunTest, GivingUpAndBadChoicesSayWhatHappened) {
    // Loaded, not yet running.
    const GameOutcome short_ = Game({"--level-file", levelFile, "--until-clear", "--max-frames", "150"});
    EXPECT_EQ(short_.code, 0);
    EXPECT_EQ(short_.Summary(), "wisprun: not cleared after 150 frames (2.5 s) in 1-1 (Fixture), 0 restarts, keys 0/1");

    const struct {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{"--level", "1-99"}, "wisprun: --level 1-99: chapter 1 has "},
        {{"--level", "one"}, "wisprun: --level needs CHAPTER-LEVEL"},
        {{"--level-file", "/nowhere/level.json"}, "wisprun: --level-file: cannot read /nowhere/level.json"},
        {{"--max-frames", "10"}, "wisprun: --max-frames only limits --until-clear"},
        {{"--trace", "/nowhere/trace.jsonl"}, "wisprun: --trace: cannot write /nowhere/trace.jsonl"},
    };
    for (const auto& c : bad) {
        const GameOutcome run = Game(c.args);
        EXPECT_EQ(run.code, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
