#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levelc/Compile.h"
#include "stage/StageDataJson.h"
#include "support/TempFolder.h"

namespace {

// The game binary run as a script runs it: its exit code, standard output and standard error.
struct GameOutcome {
    int code = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadAll(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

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

    GameOutcome Game(const std::vector<std::string>& args) const {
        std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_LOGLEVEL=0 " + Quoted(WISPRUN_GAME) +
                              " --headless --mute --save-dir " + Quoted((folder.Path() / "save").string());
        for (const std::string& arg : args) command += " " + Quoted(arg);
        const auto out = folder.Path() / "out.txt";
        const auto err = folder.Path() / "err.txt";
        command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string()) + " </dev/null";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
    }

    // The summary: the last line of standard error.
    static std::string Summary(const GameOutcome& run) {
        std::string err = run.err;
        while (!err.empty() && err.back() == '\n') err.pop_back();
        return err.substr(err.find_last_of('\n') + 1);
    }

    testsupport::TempFolder folder;
    std::string levelFile;
};

TEST_F(GameRunTest, ALevelFileRunUntilItsClearTracesEveryStepAndSumsUp) {
    const GameOutcome run = Game({"--level-file", levelFile, "--until-clear", "--max-frames", "3000", "--trace", "-"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string summary = Summary(run);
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
    EXPECT_EQ(Summary(short_), "wisprun: not cleared after 150 frames (2.5 s) in 1-1 (Fixture), 0 restarts, keys 0/1");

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
