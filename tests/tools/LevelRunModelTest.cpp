/*
 * Runs the heroine model over small hand-drawn courses and compares its verdict with the one
 * written beside each drawing. A course goes through the level compiler first, so a fault in the
 * compiler or in the model can fail a row. Passable and impassable courses are mixed, so a model
 * that gave the same answer to everything must fail some row.
 */
#include <gtest/gtest.h>

#include <string>

#include "levelc/Compile.h"
#include "tools/LevelRunModel.h"

namespace {

struct Course {
    const char* name;
    // Rows run from top to bottom, parted by newlines, with no newline after the last.
    const char* grid;
    bool clears;
};

// The model must say no where the heroine cannot get through, or it proves nothing.
const Course kCourses[] = {
    {"a wall 2 high", "##                ##\n##>     ##    E  ##\n####################", true},
    {"a wall 7 high is beyond two jumps",
     "##       ##      ##\n##       ##      ##\n##       ##      ##\n##       ##      ##\n##       ##      ##\n"
     "##       ##      ##\n##>      ##   E  ##\n###################",
     false},
    {"a wall 5 high takes two", "##       ##      ##\n##       ##      ##\n##       ##      ##\n##       ##      ##\n"
     "##>      ##   E  ##\n###################", true},
    {"a pit of spikes one jump clears", "##>          E  ##\n#####    ########\n     ^^^^        ", true},
    {"the exit waits for a key out of reach",
     "##      k        ##\n\n\n\n\n\n\n\n##>          E   ##\n###################", false},
    {"a key one jump reaches", "##      k        ##\n\n\n##>          E   ##\n###################", true},
    {"a light bridge carries her over spikes no jump clears",
     "##>                                       E ##\n####------------------------------------######\n"
     "    ^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^      ",
     true},
    {"a wall of light 7 high lets her through",
     "##       --      ##\n##       --      ##\n##       --      ##\n##       --      ##\n##       --      ##\n"
     "##       --      ##\n##>      --   E  ##\n###################",
     true},
    {"she jumps up through light bridges to a ledge two jumps cannot reach",
     "##                      ##\n##              E       ##\n##            ############\n##            ############\n"
     "##        ----############\n##            ############\n##            ############\n##    ----    ############\n"
     "##            ############\n##>           ############\n##########################",
     true},
};

TEST(LevelRunModel, TellsCoursesSheCanRunFromThoseSheCannot) {
    for (const Course& course : kCourses) {
        SCOPED_TRACE(course.name);
        const stage::StageData level = levelc::CompileLevelText(std::string("grid\n") + course.grid + "\nend\n");
        // The empty braces take the default Feel: a jump speed of 10 against gravity 15 rises 10 *
        // 10 / (2 * 15), about 3.3, so a wall 5 high is more than one jump. The limit of 20 s
        // replaces the default of 150.
        EXPECT_EQ(levelcheck::Clears(level, {}, 20), course.clears);
    }
}

}  // namespace
