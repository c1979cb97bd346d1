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

std::vector<nlohmann::json> Play(const char* source, int frames) {
    testsupport::TempFolder folder;
    folder.Write("Fixture.asset.json", stage::ToJson(levelc::CompileLevelText(source)).dump());
    const testsupport::GameOutcome run = testsupport::RunGame(
        folder.Path(), {"--level-file", (folder.Path() / "Fixture.asset.json").string(), "--frames",
                        std::to_string(frames), "--trace", "-"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    std::vector<nlohmann::json> lines;
    std::istringstream text(run.out);
    for (std::string line; std::getline(text, line);) {
        nlohmann::json json = nlohmann::json::parse(line);
        if (json["x"].is_number()) lines.push_back(std::move(json));
    }
    return lines;
}

bool Cleared(const std::vector<nlohmann::json>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const nlohmann::json& l) { return l["clears"].get<int>() > 0; });
}

// She runs through a one-way gate from its open side, presses an expanding block whose block,
// turned a quarter turn, shoots out across a pit as a bridge, runs upside down between the
// confusion zone's gates and upright again after them, and under a camera lifted by the
// offset zone to the exit, never sent back.
TEST(ForestPiecesRun, SheCrossesTheGateTheBridgeAndBothZonesToTheExit) {
    const std::vector<nlohmann::json> lines = Play(R"(
symbol X template="Expanding Block" int=3 float1=-90 vector1=0.5,-1,0 vector2=1,30,0
bounds -2,-8 80,24
grid at=0,0
#                                                                            #
#                                                                            #
#                                                                            #
#  >    |     X           z                Z                            E    #
##############     ###########################################################
^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^
end
)",
                                                   900);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(Cleared(lines));
    for (const nlohmann::json& l : lines) {
        EXPECT_FALSE(l["inFly"].get<bool>()) << "never sent back: " << l.dump();
        EXPECT_FALSE(l["faceLeft"].get<bool>()) << "never turned by the gate: " << l.dump();
        EXPECT_GT(l["y"].get<float>(), 1.9f) << "never down into the pit: " << l.dump();
    }
    // Where the view turns upside down, back upright and shifts: each gate decides as she
    // leaves its second volume, a cell or two past the gate, and the spin holds her there.
    auto firstAfter = [&](std::size_t from, auto test) {
        std::size_t i = from;
        while (i < lines.size() && !test(lines[i])) ++i;
        return i;
    };
    auto turn = [](const nlohmann::json& l) {
        const float roll = l["cameraRoll"].get<float>();
        return std::min(roll, 360 - roll);
    };
    const std::size_t rolled = firstAfter(0, [&](const nlohmann::json& l) { return turn(l) > 179.99f; });
    const std::size_t upright = firstAfter(rolled, [&](const nlohmann::json& l) { return turn(l) < 0.01f; });
    const std::size_t shifted = firstAfter(0, [](const nlohmann::json& l) { return l["cameraOffsetY"] == 4; });
    ASSERT_LT(upright, lines.size());
    ASSERT_LT(shifted, lines.size());
    const auto xAt = [&](std::size_t i) { return lines[i]["x"].get<float>(); };
    EXPECT_GT(xAt(rolled), 25.5f) << "past the first gate at 24.5";
    EXPECT_LT(xAt(rolled), 30);
    EXPECT_GT(xAt(upright), 37.5f) << "past the second gate at 36.5";
    EXPECT_LT(xAt(upright), 42);
    EXPECT_GT(xAt(shifted), 42.5f) << "past the offset zone's first gate at 41.5";
    EXPECT_LT(xAt(shifted), 46);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json& l = lines[i];
        if (i < rolled || i >= upright) {
            EXPECT_LT(turn(l), 0.01f) << l.dump();
        } else {
            EXPECT_GT(turn(l), 179.99f) << l.dump();
        }
        EXPECT_EQ(l["cameraOffsetY"], i < shifted ? 0 : 4) << l.dump();
        EXPECT_EQ(l["cameraOffsetX"], 0) << l.dump();
    }
}

// From its closed side the gate is a wall: she turns there and runs to the exit behind her.
TEST(ForestPiecesRun, FromItsClosedSideTheGateTurnsHerBack) {
    const std::vector<nlohmann::json> lines = Play(R"(
bounds -2,-8 40,24
grid at=0,0
#                  #
#  |     <      E  #
####################
end
)",
                                                   400);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(Cleared(lines));
    float leftmost = 100;
    for (const nlohmann::json& l : lines) leftmost = std::min(leftmost, l["x"].get<float>());
    EXPECT_GT(leftmost, 4.4f) << "stopped at the gate's right face, at 4";
    EXPECT_FALSE(lines.back()["faceLeft"].get<bool>());
}

}  // namespace
