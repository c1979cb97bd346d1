/*
 * Compiles a small text level with an inverted world, has the game binary play it with no input
 * given, and reads the run back from its trace. The trace holds one JSON object per line, and the
 * loop folds these into a count of openings, the keys held while the world was open, and the final
 * state.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "levelc/Compile.h"
#include "stage/StageDataJson.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

// She runs by herself: through the entrance into the inverted world, over its floor to its key
// and its exit, back into the normal level and on to its key and exit.
constexpr const char* kLevel = R"(
bounds -2,-8 64,24
grid at=0,-2
##
##                                                          ##
##N >   n                                      k     E      ##
##############################################################
end
negative grid at=0,-2
                  k               n
##############################################################
end
)";

// The normal grid's key lies to the right of the inverted grid's n, so she is back before she
// reaches it. That is why the count seen inside must be exactly 1, while the summary ends at 2/2.
TEST(InvertedWorldRun, SheOpensTheWorldTakesItsKeyComesBackAndClears) {
    testsupport::TempFolder folder;
    folder.Write("Inverted.asset.json", stage::ToJson(levelc::CompileLevelText(kLevel)).dump());
    const testsupport::GameOutcome run = testsupport::RunGame(
        folder.Path(), {"--level-file", (folder.Path() / "Inverted.asset.json").string(), "--until-clear",
                        "--max-frames", "3000", "--trace", "-"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.Summary().find(", 0 restarts, keys 2/2"), std::string::npos) << run.Summary();
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

    std::istringstream lines(run.out);
    int openings = 0;
    bool wasOpen = false;
    int keysTakenInside = 0;
    nlohmann::json last;
    for (std::string line; std::getline(lines, line);) {
        last = nlohmann::json::parse(line);
        // A field missing from the line reads as null, which does not equal true, so such a line
        // counts as closed.
        const bool open = last["negativeOpen"] == true;
        // Counts the change from closed to open, not the open lines, so one long stay is one
        // opening.
        if (open && !wasOpen) ++openings;
        if (open) keysTakenInside = std::max(keysTakenInside, last["keysTaken"].get<int>());
        wasOpen = open;
    }
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(keysTakenInside, 1) << "the inverted world's key, taken while it was open";
    // After the loop, last still holds the final line of the trace.
    EXPECT_EQ(last["clears"], 1);
    EXPECT_EQ(last["negativeOpen"], false);
    EXPECT_EQ(last["negativeAngle"], 0);
}

}  // namespace
