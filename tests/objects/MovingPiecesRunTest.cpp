/*
 * Compiles small levels drawn as text, plays them headless in the game program and judges each run
 * by its trace. The trace holds one JSON object per line, and the tests scan those lines for her
 * position, her flights and whether a box carries her.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levelc/Compile.h"
#include "stage/StageDataJson.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

// The game's trace lines of a level run headless for `frames` frames.
std::vector<nlohmann::json> PlayHeadless(const std::string& levelText, int frames) {
    testsupport::TempFolder folder;
    folder.Write("Fixture.asset.json", stage::ToJson(levelc::CompileLevelText(levelText)).dump());
    const testsupport::GameOutcome run = testsupport::RunGame(
        folder.Path(), {"--level-file", (folder.Path() / "Fixture.asset.json").string(), "--frames",
                        std::to_string(frames), "--trace", "-"});
    // These checks do not stop the helper: gtest's fatal ASSERT forms need a function that returns
    // void. Logged errors are looked for as well, so a run that exits with 0 can still fail.
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    std::vector<nlohmann::json> lines;
    std::istringstream text(run.out);
    for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// She starts on a 7-wide box that slides 2 to the right and back each second.
TEST(MovingPiecesRun, SheRidesABoxBackAndForthWithoutRunningOffIt) {
    const auto lines = PlayHeadless(R"(
symbol B template="Moving Box" float1=1 vector1=2,0,0
bounds -2,-8 40,24
grid at=0,0
      >
   BBBBBBB
#                  E #
######################
end
)", 400);
    ASSERT_FALSE(lines.empty());
    float low = 1e9f, high = -1e9f;
    int riding = 0, playing = 0;
    for (const auto& line : lines) {
        ASSERT_NE(line["inFly"], true) << line.dump();
        // Lines from before play are left out of the counts, though a flight in them has already
        // failed the test.
        if (!line["nowInPlay"].get<bool>()) continue;
        ++playing;
        if (!line["onMovingBox"].get<bool>()) continue;
        ++riding;
        low = std::min(low, line["x"].get<float>());
        high = std::max(high, line["x"].get<float>());
    }
    // Without this floor, a run that never came into play would pass the next check with 0 equal
    // to 0.
    ASSERT_GT(playing, 100);
    EXPECT_EQ(riding, playing) << "carried all the way, never walking off";
    EXPECT_NEAR(high - low, 2, 0.2f) << "along the box's whole path";
    EXPECT_LT(high, 9.6f) << "still over the box";
}

// A turning cogwheel stands in her way on the floor.
TEST(MovingPiecesRun, RunningIntoATurningCogwheelSendsHerBack) {
    const auto lines = PlayHeadless(R"(
bounds -2,-8 40,24
grid at=0,0
#                  #
#  >     o         #
####################
end
)", 300);
    const bool flew = std::any_of(lines.begin(), lines.end(), [](const nlohmann::json& line) {
        return line["inFly"] == true;
    });
    EXPECT_TRUE(flew);
    for (const auto& line : lines) {
        // Lines whose x is not a number are passed over, since reading a float from them would
        // throw.
        if (line["x"].is_number()) {
            ASSERT_LT(line["x"].get<float>(), 9.6f) << "never past the wheel";
        }
    }
}

}  // namespace
