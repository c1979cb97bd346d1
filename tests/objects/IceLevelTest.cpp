/*
 * Checks ice and its switches at two levels: first the data compiled from level text, then a whole
 * run of the game binary. The run test writes the compiled level as JSON to a temporary folder,
 * plays it with and without a switch, and reads the result from the summary line and the per-step
 * JSON trace. The trace shows how long the game stood still and where she was at that moment.
 */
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

// The pointer goes into the level passed in, so that level must outlive it; null means no record
// has this address.
const stage::ObjectData* Record(const stage::StageData& level, const std::string& address) {
    for (const auto& record : level.data.objectDatas) {
        if (record.objectTemplate.id == address) return &record;
    }
    return nullptr;
}

// The built-in glyphs place channel 0; a symbol line gives any channel and start.
TEST(IceLevelSource, GlyphsPlaceIceAndSwitchesWithTheirChannelsAndStarts) {
    const stage::StageData level = levelc::CompileLevelText(R"(
symbol a template="Ice Switch" place=centre int=3 bool=true
symbol b template=Ice int=3
grid
 s S a
 II:: bb
>#######
end
)");
    const stage::ObjectData* ice = Record(level, "Ice");
    const stage::ObjectData* switches = Record(level, "Ice Switch");
    ASSERT_TRUE(ice && switches);
    ASSERT_EQ(ice->tDatas.size(), 3u) << "runs of one kind merge into blocks";
    // A block's x is the middle of its run: II fills columns 1 and 2, so it spans 1 to 3 and is
    // centred at 2. The :: beside it stays a separate block because it starts melted.
    const struct {
        float x;
        float width;
        int channel;
        bool melted;
    } blocks[] = {{2, 2, 0, false}, {4, 2, 0, true}, {7, 2, 3, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(ice->tDatas[i].position.x, blocks[i].x);
        EXPECT_FLOAT_EQ(ice->tDatas[i].scale.x, blocks[i].width);
        EXPECT_EQ(ice->optionValues[i].intOption, blocks[i].channel);
        EXPECT_EQ(ice->optionValues[i].boolOption, blocks[i].melted);
    }
    ASSERT_EQ(switches->tDatas.size(), 3u);
    // Column 1 spans 1 to 2, which gives x 1.5; the top of three rows spans 2 to 3, which gives y
    // 2.5.
    const struct {
        float x;
        int channel;
        bool melted;
    } expected[] = {{1.5f, 0, false}, {3.5f, 0, true}, {5.5f, 3, true}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(switches->tDatas[i].position, (engine::Vector3{expected[i].x, 2.5f, 0})) << "centred in its cell";
        EXPECT_EQ(switches->optionValues[i].intOption, expected[i].channel);
        EXPECT_EQ(switches->optionValues[i].boolOption, expected[i].melted);
    }
}

// She runs by herself into a switch; the wall of ice ahead melts and she runs through to the
// exit. Without the switch the wall turns her back for good.
TEST(IceLevelRun, SheMeltsTheWallWithTheSwitchAndRunsThrough) {
    const char* withSwitch = R"(
bounds -2,-8 60,24
grid at=0,-2
##                          I           ##
##                          I           ##
##  >       s               I     E     ##
##########################################
end
)";
    for (const bool placed : {true, false}) {
        SCOPED_TRACE(placed ? "with the switch" : "without it");
        std::string source = withSwitch;
        // The search starts at the grid because "bounds" above it also contains an s; blanking
        // that one would break the bounds line and leave the switch in place.
        if (!placed) source[source.find('s', source.find("grid"))] = ' ';
        const testsupport::TempFolder folder;
        folder.Write("Ice.asset.json", stage::ToJson(levelc::CompileLevelText(source)).dump());
        const testsupport::GameOutcome run = testsupport::RunGame(
            folder.Path(), {"--level-file", (folder.Path() / "Ice.asset.json").string(), "--until-clear", "--max-frames",
                            "900", "--trace", "-"});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
        // Searching backwards from position 0 can match only there, so this tests how the summary
        // begins.
        EXPECT_EQ(run.Summary().rfind(placed ? "wisprun: cleared 1-1 (Ice)" : "wisprun: not cleared", 0), 0u)
            << run.Summary();
        if (!placed) continue;

        // No step runs while the flip holds the game: half a second, 30 frames, at the switch.
        std::istringstream lines(run.out);
        std::string line;
        long long lastFrame = 0;
        double lastX = 0;
        long long longestGap = 0;
        double gapAt = 0;
        while (std::getline(lines, line)) {
            const nlohmann::json step = nlohmann::json::parse(line);
            const long long frame = step["frame"];
            // A hold shows up as a jump in frame numbers between neighbouring trace lines. The
            // longest jump is kept, with the last x known before it.
            if (!step["x"].is_null() && lastFrame > 0 && frame - lastFrame > longestGap) {
                longestGap = frame - lastFrame;
                gapAt = lastX;
            }
            lastFrame = frame;
            if (!step["x"].is_null()) lastX = step["x"];
        }
        EXPECT_NEAR(static_cast<double>(longestGap), 30, 2);
        // The switch is in column 12, so its centre is at 12.5.
        EXPECT_NEAR(gapAt, 12.5, 1.0) << "where she touched the switch";
    }
}

}  // namespace
