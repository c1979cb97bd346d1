/*
 * Starts the game at a checkpoint with chosen keys already taken, and checks the refusals as well
 * as the state a valid start gives. The refusal test pairs argument lists with a piece of the
 * expected error. The start test makes one run with a restart in it, parses the trace from stdout
 * line by line, and compares a frame before play with one well after the restart.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

TEST(CheckpointStart, RefusesNumbersThatNameNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The first six messages speak of the arguments alone. The last three quote counts from the
    // level itself, so changing the checkpoints or keys of 1-1 or 1-3 means changing these texts
    // too.
    const Case cases[] = {
        {{"--level", "1-3", "--from-checkpoint", "0"}, "--from-checkpoint needs a checkpoint's number, from 1, not \"0\""},
        {{"--level", "1-3", "--from-checkpoint", "one"}, "--from-checkpoint needs a checkpoint's number"},
        {{"--from-checkpoint", "1"}, "--from-checkpoint needs --level or --level-file"},
        {{"--level", "1-3", "--keys-taken", "1"}, "--keys-taken needs --from-checkpoint N"},
        {{"--level", "1-3", "--from-checkpoint", "1", "--keys-taken", "1,1"}, "--keys-taken needs key numbers from 1, each once"},
        {{"--level", "1-3", "--from-checkpoint", "1", "--keys-taken", "1,"}, "--keys-taken needs key numbers"},
        {{"--level", "1-3", "--from-checkpoint", "2"}, "wisprun: --from-checkpoint 2: 1-3 (Level2) has 1 checkpoint"},
        {{"--level", "1-1", "--from-checkpoint", "1", "--keys-taken", "1"}, "wisprun: --keys-taken 1: 1-1 (Level0) has 0 keys"},
        {{"--level", "1-3", "--from-checkpoint", "1", "--keys-taken", "2,4"}, "wisprun: --keys-taken 4: 1-3 (Level2) has 3 keys"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Should a bad choice be accepted by mistake, the run still ends after one frame and the
        // case fails on its exit code.
        args.insert(args.end(), {"--frames", "1"});
        const testsupport::TempFolder folder;
        const testsupport::GameOutcome run = testsupport::RunGame(folder.Path(), args);
        SCOPED_TRACE(c.says);
        EXPECT_EQ(run.code, 2) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

// She stands at the checkpoint before play begins, facing its way; a restart brings her back
// there with the keys taken before it still taken.
TEST(CheckpointStart, StartsAsIfTheCheckpointWereLit) {
    const testsupport::TempFolder folder;
    const testsupport::GameOutcome run = testsupport::RunGame(
        folder.Path(), {"--level", "1-3", "--from-checkpoint", "1", "--keys-taken", "1,3", "--frames", "700",
                        "--input", "restart@400", "--trace", "-"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<nlohmann::json> steps;
    for (std::string line; std::getline(lines, line);) steps.push_back(nlohmann::json::parse(line));
    // Gives the first step traced for a frame, or a null value when the trace has none. Null has
    // to be ruled out before the fields are read, because indexing a const null value throws.
    const auto at = [&](long long frame) {
        for (const auto& s : steps) {
            if (s["frame"] == frame) return s;
        }
        return nlohmann::json();
    };
    const nlohmann::json waiting = at(150), flownBack = at(700);
    ASSERT_FALSE(waiting.is_null() || flownBack.is_null());
    EXPECT_FALSE(waiting["nowInPlay"]);
    EXPECT_FLOAT_EQ(waiting["x"].get<float>(), 124.5f);
    EXPECT_FALSE(waiting["faceLeft"]);
    EXPECT_EQ(waiting["keysTaken"], 2);
    EXPECT_EQ(waiting["restartX"], 124.5);
    // Keys 1 and 3 of the level's three were given as taken, hence 2/3, and the restart comes from
    // the scripted input at 400.
    EXPECT_NE(run.Summary().find("1 restart, keys 2/3"), std::string::npos) << run.Summary();
    // By frame 700 she has been running again for a while, so the wide tolerance accepts any x
    // from 112.5 to 136.5.
    EXPECT_NEAR(flownBack["x"].get<float>(), 124.5f, 12.0f) << "she came back to the checkpoint, and runs on from it";
    EXPECT_EQ(flownBack["keysTaken"], 2);
}

}  // namespace
