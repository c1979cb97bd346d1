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

// A wall she cannot pass stands between her start and the exit; a portal before it leads to a
// partner beyond it, placed in the second row above the floor so she comes out on the floor.
TEST(PortalRun, SheGoesThroughAPortalPastAWallAndClears) {
    testsupport::TempFolder folder;
    folder.Write("Fixture.asset.json", stage::ToJson(levelc::CompileLevelText(R"(
bounds -2,-8 40,24
grid at=0,0
#          #         #
#          #         #
#     p    #   p     #
#  >       #      E  #
######################
end
)")).dump());
    const testsupport::GameOutcome run = testsupport::RunGame(
        folder.Path(), {"--level-file", (folder.Path() / "Fixture.asset.json").string(), "--frames", "400", "--trace", "-"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    std::vector<nlohmann::json> lines;
    std::istringstream text(run.out);
    for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));

    int hidden = 0;
    bool cleared = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json& line = lines[i];
        cleared = cleared || line["clears"].get<int>() > 0;
        if (!line["x"].is_number()) continue;
        EXPECT_FALSE(line["faceLeft"].get<bool>()) << "never sent back: " << line.dump();
        if (line["visible"].get<bool>()) continue;
        ++hidden;
        EXPECT_TRUE(line["paused"].get<bool>()) << line.dump();
        EXPECT_LT(line["x"].get<float>(), 10) << "hidden as she leaves, before the wall";
        ASSERT_LT(i + 1, lines.size());
        EXPECT_NEAR(lines[i + 1]["x"].get<float>(), 15.5f, 0.25f) << "next seen under the partner";
        EXPECT_TRUE(lines[i + 1]["visible"].get<bool>());
    }
    EXPECT_EQ(hidden, 1) << "one teleport";
    EXPECT_TRUE(cleared);
}

}  // namespace
