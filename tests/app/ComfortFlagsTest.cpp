/*
 * Checks the flash log and the flags that switch on the reduced effects, by running the game and
 * reading what it leaves behind. Runs within one test share the fixture's temporary folder, so a
 * setting stored by one run is there for the next.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/save/SaveStore.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

using testsupport::GameOutcome;

class ComfortFlags : public ::testing::Test {
protected:
    GameOutcome Game(const std::vector<std::string>& args) const { return testsupport::RunGame(folder.Path(), args); }
    // Opens the store afresh for each look, after the game has exited, and turns a missing entry
    // into a null value the tests can compare.
    nlohmann::json StoredEffects() const {
        const engine::SaveStore store(folder.Path() / "save");
        const auto stored = store.Get("Settings.Effects");
        return stored ? nlohmann::json(*stored) : nlohmann::json();
    }

    testsupport::TempFolder folder;
};

TEST_F(ComfortFlags, TheFlashLogHasALineForEveryFrameOfAHeadlessRun) {
    const auto log = folder.Path() / "flash.txt";
    const GameOutcome run = Game({"--frames", "30", "--flash-log", log.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    std::istringstream lines(testsupport::ReadWholeFile(log));
    long long frame = 0, previous = 0;
    float luminance = -1;
    int count = 0;
    // Reading stops at the first pair that does not parse, so a malformed line shows up as a count
    // below 30. With previous starting at 0, the first frame must be 1.
    while (lines >> frame >> luminance) {
        EXPECT_EQ(frame, previous + 1);
        EXPECT_GE(luminance, 0.0f);
        EXPECT_LE(luminance, 1.0f);
        previous = frame;
        ++count;
    }
    EXPECT_EQ(count, 30);

    const GameOutcome refused = Game({"--frames", "2", "--flash-log", "/nowhere/flash.txt"});
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find("wisprun: --flash-log: cannot write /nowhere/flash.txt"), std::string::npos) << refused.err;
}

TEST_F(ComfortFlags, ReduceFlagsTurnTheirSettingsOnForLaterRunsToo) {
    ASSERT_EQ(Game({"--frames", "2"}).code, 0);
    EXPECT_TRUE(StoredEffects().is_null());  // nothing stored until a setting changes
    ASSERT_EQ(Game({"--frames", "2", "--reduce-flashing"}).code, 0);
    EXPECT_EQ(StoredEffects(), nlohmann::json({{"reduceFlashing", true}, {"reduceMotion", false}}));
    ASSERT_EQ(Game({"--frames", "2", "--reduce-motion"}).code, 0);
    // This run has no flag, so the check after it shows that both settings outlast a plain run,
    // and that asking for one left the other on.
    ASSERT_EQ(Game({"--frames", "2"}).code, 0);
    EXPECT_EQ(StoredEffects(), nlohmann::json({{"reduceFlashing", true}, {"reduceMotion", true}}));
}

}  // namespace
