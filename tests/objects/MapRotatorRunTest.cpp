/*
 * Plays a small level in the game binary and follows the map's angle through the JSON trace. The
 * level must flip exactly once, between steps as far as the trace can tell, and she must clear it
 * while it is upside down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "levelc/Compile.h"
#include "stage/StageDataJson.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

// A closed room with the exit high on the wall behind her start: only the half turn she runs
// into on the way, which makes the ceiling her floor, brings it down ahead of her.
TEST(MapRotatorRun, AHalfTurnBringsTheExitWithinReachAndSheClears) {
    testsupport::TempFolder folder;
    folder.Write("Fixture.asset.json", stage::ToJson(levelc::CompileLevelText(R"(
bounds -4,-10 40,20
grid at=0,0
##############################
#                            #
#                            #
#  E                         #
#              h             #
#     >                      #
##############################
end
)")).dump());
    const testsupport::GameOutcome run = testsupport::RunGame(
        folder.Path(), {"--level-file", (folder.Path() / "Fixture.asset.json").string(), "--frames", "700", "--trace", "-"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

    int turns = 0;
    float angle = 0;
    bool cleared = false;
    std::istringstream text(run.out);
    for (std::string raw; std::getline(text, raw);) {
        const nlohmann::json line = nlohmann::json::parse(raw);
        if (!line["mapAngle"].is_number()) continue;
        const float now = line["mapAngle"].get<float>();
        // The comparison is exact, and either sign of 180 passes.
        EXPECT_TRUE(now == 0 || std::abs(now) == 180) << "no step sees the level part turned: " << raw;
        // Counting changes from the starting angle of 0 means that a turn back upright would count
        // as a second one.
        if (now != angle) ++turns;
        angle = now;
        EXPECT_FALSE(line["inFly"].get<bool>()) << "never sent back: " << raw;
        if (!cleared && line["clears"].get<int>() > 0) {
            cleared = true;
            EXPECT_EQ(std::abs(now), 180) << "cleared upside down";
            // The ceiling's underside is at y = 6; a half turn about height p takes it to 2p - 6,
            // so a pivot at 2 puts it at -2.
            EXPECT_LT(line["y"].get<float>(), 0) << "on the old ceiling, below where she started";
        }
    }
    EXPECT_EQ(turns, 1);
    EXPECT_TRUE(cleared);
}

}  // namespace
