/*
 * Runs the whole game on small written levels to check that dashes, a feather and a jump board
 * carry her past obstacles. Each level text is compiled to JSON and put in a temporary folder
 * beside a file of jump presses, and the game plays it until she clears it or 1200 frames have
 * gone. The trace it prints holds one JSON object a line, which is folded into a single summary
 * and held against the case's figures. That summary spans the entire run, so a lowest or highest
 * value may come from any moment of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levelc/Compile.h"
#include "stage/StageDataJson.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

// Ends each row with a newline, so the result can stand directly before the start row. That row
// has a # in the same column, which is why Rows(16, ...) makes a wall 17 high.
std::string Rows(int count, const std::string& row) {
    std::string text;
    for (int i = 0; i < count; ++i) text += row + "\n";
    return text;
}

// What the trace shows of a run: the steps a dash moved her and how far, the ways she was held
// to, her lowest gravity and airborne speed, her highest point and her highest vertical speed.
struct Seen {
    int dashSteps = 0;
    float dashDx = 0, dashDy = 0;
    std::vector<float> forced;  // the forced directions seen, in order, without repeats
    float minGravity = 1e9f, minAirborne = 1e9f, maxY = -1e9f, maxYSpeed = -1e9f;
    float startY = 0;
    bool flew = false;
    bool cleared = false;
};

Seen Read(const std::string& trace) {
    Seen seen;
    std::istringstream text(trace);
    float beforeX = 0, beforeY = 0;
    float startX = 0, startY = 0;
    bool dashing = false;
    for (std::string raw; std::getline(text, raw);) {
        const nlohmann::json line = nlohmann::json::parse(raw);
        // Read before the position check, so a clear still counts on a line that has no x.
        seen.cleared = seen.cleared || line["clears"].get<int>() > 0;
        if (!line["x"].is_number()) continue;
        const float x = line["x"].get<float>(), y = line["y"].get<float>();
        // maxY keeps its -1e9 until the first line with a position has been read, so startY is
        // taken once, from that line.
        if (seen.maxY < -1e8f) seen.startY = y;
        seen.flew = seen.flew || line["inFly"].get<bool>();
        const bool nowDash = line["nowDash"].get<bool>();
        // The dash is measured from the line before its first one, so the first step's travel is
        // included: 50 steps of 0.54 give 27, not 26.46.
        if (nowDash && !dashing) {
            startX = beforeX;
            startY = beforeY;
        }
        if (nowDash) {
            ++seen.dashSteps;
            seen.dashDx = x - startX;
            seen.dashDy = y - startY;
            EXPECT_EQ(line["gravity"].get<float>(), 0) << raw;
        }
        dashing = nowDash;
        const float forced = line["forcedDirection"].get<float>();
        // Only neighbours are merged. A run that is held right and then released reads 0, 1, 0,
        // with the return to 0 kept.
        if (seen.forced.empty() || seen.forced.back() != forced) seen.forced.push_back(forced);
        seen.minGravity = std::min(seen.minGravity, line["gravity"].get<float>());
        seen.minAirborne = std::min(seen.minAirborne, line["airborneSpeed"].get<float>());
        seen.maxY = std::max(seen.maxY, y);
        seen.maxYSpeed = std::max(seen.maxYSpeed, line["ySpeed"].get<float>());
        beforeX = x;
        beforeY = y;
    }
    return seen;
}

// One small level per piece, where she has to use it; the presses are frames of the run.
TEST(AirToolsRun, SheUsesEachPieceAndClears) {
    const struct {
        const char* name;
        std::string source;
        const char* input;
        int dashSteps;
        float dashDx, dashDy;
        std::vector<float> forced;
        // Lowest over the run. A piece that leaves one of them alone shows her usual gravity of 15
        // or airborne speed of 12.
        float minGravity, minAirborne;
        float maxY;  // at least, above her start
        // Highest over the run. The 0 of the sideways dashes means that their take-off gives her
        // no rise at all.
        float maxYSpeed;
    } cases[] = {
        {"a dash right over a pit",
         "bounds -2,-8 90,30\ngrid at=0,0\n"
         " >    }\n"
         "##############\n"
         "##############                                   E\n"
         "##############                            ##########\n"
             "##############^^^^^^^^^^^^^^^^^^^^^^^^^^^^##########\n",
         "jump@305,", 50, 27, 0, {0, 1, 0}, 0, 12, 0, 0},
        {"a dash left over a pit",
         "bounds -40,-8 60,30\ngrid at=-30,0\n"
         "                                          {   <\n"
         "                                    ############\n"
         "  E                                 ############\n"
         "##########                          ############\n"
         "##########^^^^^^^^^^^^^^^^^^^^^^^^^^############\n",
         "jump@294,", 50, -27, 0, {0, -1, 0}, 0, 12, 0, 0},
        {"a dash up past a wall 17 high, an air jump to go on",
         "bounds -2,-8 70,40\ngrid at=0,0\n" + Rows(16, "          #") +
             " >    A   #                                  E\n" + std::string(60, '#') + "\n",
         "jump@270,\njump@330,", 40, 0, 22, {0}, 0, 0, 24, 10},
        {"a feathered jump over a wall 8 high",
         "bounds -2,-8 80,30\ngrid at=0,0\n" + Rows(7, "                      #") +
             " >    f               #                                E\n" + std::string(70, '#') + "\n",
         "jump@270,", 0, 0, 0, {0}, 6, 12, 11, 11.88f},
        {"a jump board before a wall 14 high",
         "bounds -2,-8 90,50\ngrid at=0,0\n" + Rows(13, "                    #") +
             " >                  #                                           E\n"
             "#####jjj" + std::string(72, '#') + "\n",
         "jump@212,", 0, 0, 0, {0}, 15, 12, 28, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        // The case texts leave out the closing end line, which is added here before compiling.
        folder.Write("Fixture.asset.json", stage::ToJson(levelc::CompileLevelText(c.source + "end\n")).dump());
        folder.Write("Fixture.input", c.input);
        const testsupport::GameOutcome run = testsupport::RunGame(
            folder.Path(), {"--level-file", (folder.Path() / "Fixture.asset.json").string(), "--input-file",
                            (folder.Path() / "Fixture.input").string(), "--until-clear", "--max-frames", "1200",
                            "--trace", "-"});
        // Leaves the test at once, remaining cases included, so that Read is not given the output
        // of a failed run; a line cut short would make the JSON parser throw.
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
        const Seen seen = Read(run.out);
        EXPECT_TRUE(seen.cleared);
        EXPECT_FALSE(seen.flew) << "no restart";
        EXPECT_NEAR(seen.dashSteps, c.dashSteps, 1);
        EXPECT_NEAR(seen.dashDx, c.dashDx, 0.8f);
        EXPECT_NEAR(seen.dashDy, c.dashDy, 0.8f);
        EXPECT_EQ(seen.forced, c.forced);
        EXPECT_FLOAT_EQ(seen.minGravity, c.minGravity);
        EXPECT_FLOAT_EQ(seen.minAirborne, c.minAirborne);
        // The up dash covers only 22, so its bound of 24 also needs the height of the air jump.
        EXPECT_GE(seen.maxY - seen.startY, c.maxY);
        EXPECT_NEAR(seen.maxYSpeed, c.maxYSpeed, 0.05f) << "a board's 50 is capped to 30 from the first airborne step";
    }
}

}  // namespace
