/*
 * Runs the game as a separate process and judges it by exit code, error output, sound log and
 * summary line. Settings pass from one run to the next through the temporary folder given to both,
 * so each test makes its own. Scripted keys are tied to frame numbers, so a script holds only as
 * long as the screens are ready by those frames. The flat level needs no keys, which lets the
 * speed and replay tests compare whole runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "levelc/Compile.h"
#include "platform/audio/AudioPreferences.h"
#include "platform/save/SaveStore.h"
#include "stage/StageDataJson.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

// The title has faded in by frame 65: down selects Settings, Submit opens it on the Sound tab,
// down reaches the music slider and two lefts take it to 80 %.
constexpr const char* kToMusic = "down@90, submit@100, down@120, left@130, left@140";

TEST(SettingsRun, AScriptSetsTheMusicVolumeFromTheTitleAndTheNextStartHasIt) {
    const struct {
        const char* name;
        std::string script;
    } rows[] = {
        {"closed with the back key", std::string(kToMusic) + ", cancel@160"},
        {"still open when the game quits", kToMusic},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new folder for each row: the first start must find no stored volume and log 100 %.
        const testsupport::TempFolder folder;
        const auto first = testsupport::RunGame(folder.Path(), {"--frames", "200", "--input", row.script});
        ASSERT_EQ(first.code, 0) << first.err;
        EXPECT_NE(first.err.find("Settings: music 100 %"), std::string::npos) << first.err;
        EXPECT_EQ(first.err.find("[error]"), std::string::npos) << first.err;

        // Five frames without a script are enough, as the volumes are logged early. The 80 % is
        // 100 less two steps of 10.
        const auto next = testsupport::RunGame(folder.Path(), {"--frames", "5"});
        ASSERT_EQ(next.code, 0) << next.err;
        EXPECT_NE(next.err.find("Settings: music 80 %, effects 100 %"), std::string::npos) << next.err;
    }
}

TEST(SettingsRun, EachStepOfTheEffectsVolumePlaysAClickToHearItBy) {
    const testsupport::TempFolder folder;
    // The second down goes from music to effects, so the lefts at 115 and 120 move the effects. Up
    // at 125 returns to music, and the left at 130 moves that slider, which must log no click.
    const auto run = testsupport::RunGame(
        folder.Path(), {"--frames", "140", "--sound-log", "-", "--input",
                        "down@90, submit@100, down@110, down@112, left@115, left@120, up@125, left@130"});
    ASSERT_EQ(run.code, 0) << run.err;
    // A log line holds frame, sound and source, split by tabs, so the frame number ties each click
    // to its key press.
    for (const char* step : {"115\tclick\tStatic SFX Source\n", "120\tclick\tStatic SFX Source\n"}) {
        EXPECT_NE(run.out.find(step), std::string::npos) << run.out;
    }
    EXPECT_EQ(run.out.find("130\tclick"), std::string::npos) << "the music slider plays nothing\n" << run.out;
}

// A level she clears by herself, taking the key on the way.
void WriteFlatLevel(const testsupport::TempFolder& folder) {
    // The floor runs unbroken from wall to wall, so she needs no jump on the way to the exit.
    folder.Write("Flat.asset.json", stage::ToJson(levelc::CompileLevelText(R"(
bounds -2,-8 60,24
grid at=0,-2
##
##                                        ##
##  >           k            E            ##
############################################
end
)")).dump());
}

// She runs to the exit by herself, so the script is the same at every speed: none. Everything
// that takes game time is slower by the same factor, the fade and the wait before play included.
TEST(SettingsRun, SlowerGameSpeedsTakeProportionallyMoreFramesToClearTheSameLevel) {
    const testsupport::TempFolder folder;
    WriteFlatLevel(folder);
    const std::string level = (folder.Path() / "Flat.asset.json").string();
    auto framesToClear = [&](const std::vector<std::string>& extra) {
        std::vector<std::string> args{"--level-file", level, "--until-clear", "--max-frames", "3000"};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto run = testsupport::RunGame(folder.Path(), args);
        // EXPECT and not ASSERT: GoogleTest's fatal checks return without a value, which a lambda
        // that returns a number cannot do.
        EXPECT_EQ(run.code, 0) << run.err;
        const std::string summary = run.Summary();
        EXPECT_EQ(summary.rfind("wisprun: cleared 1-1 (Flat) in ", 0), 0u) << summary;
        EXPECT_NE(summary.find(", 0 restarts, keys 1/1"), std::string::npos) << summary;
        // stod reads the number left at the front and stops where it ends, so the rest of the
        // summary does no harm.
        return std::stod(summary.substr(std::string("wisprun: cleared 1-1 (Flat) in ").size()));
    };
    const double full = framesToClear({});
    for (const int speed : {90, 70, 50}) {
        SCOPED_TRACE(speed);
        const double slowed = framesToClear({"--assist", "speed=" + std::to_string(speed)});
        // Within a percent: steps fall on whole frames.
        EXPECT_NEAR(slowed, full * 100 / speed, full * 100 / speed * 0.01);
    }
}

// A recording keeps the assists it was made with on its first line and a replay of it plays with
// them, whatever the command line or the store says; a script without the line plays as before.
TEST(SettingsRun, ARecordedRunWritesItsAssistsAndItsReplayPlaysWithThem) {
    const testsupport::TempFolder folder;
    WriteFlatLevel(folder);
    const std::string level = (folder.Path() / "Flat.asset.json").string();
    const std::string recorded = (folder.Path() / "recorded.input").string();
    auto clear = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"--level-file", level, "--until-clear", "--max-frames", "3000"};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto run = testsupport::RunGame(folder.Path(), args);
        EXPECT_EQ(run.code, 0) << run.err;
        return run.Summary();
    };
    const std::string made = clear({"--assist", "speed=70,safe-ground", "--record", recorded});
    // No key is pressed in the run, so only an empty line follows the assist line.
    EXPECT_EQ(testsupport::ReadWholeFile(recorded), "assist speed=70,safe-ground\n\n");
    EXPECT_NE(made.find(", assisted"), std::string::npos) << made;

    folder.Write("plain.input", "\n");
    const std::string plain = (folder.Path() / "plain.input").string();
    // The last row's expected summary comes from a run made while the table is built, with no
    // assist and in the same folder as the recording. In the second row speed=50 must lose to the
    // recorded 70, or the summary would differ in its frame count.
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string summary;
    } rows[] = {
        {"the recording", {"--input-file", recorded}, made},
        {"the recording over another assist", {"--input-file", recorded, "--assist", "speed=50"}, made},
        {"a script without the line", {"--input-file", plain}, clear({})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(clear(row.args), row.summary);
    }
    // Comparing two runs alone would also pass if the recording's assists had stayed in the store
    // and marked both alike.
    EXPECT_EQ(rows[2].summary.find("assisted"), std::string::npos) << rows[2].summary;

    // One unknown name on the assist line is enough to refuse the script, with exit code 2 rather
    // than a run without assists.
    folder.Write("bad.input", "assist fly\njump@5");
    const auto bad = testsupport::RunGame(folder.Path(), {"--frames", "1", "--input-file",
                                                          (folder.Path() / "bad.input").string()});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("the input script's assist line takes speed=N"), std::string::npos) << bad.err;
}

TEST(SettingsRun, AnAssistThatIsNotOneOfTheAssistsIsRefused) {
    const testsupport::TempFolder folder;
    // 75 and 40 are numbers but not speeds on offer. A trailing comma, or one unknown name beside
    // a good one, refuses the whole list.
    for (const char* bad : {"speed=75", "speed=40", "speed=", "fast", "speed=70,", "air-jump,fly", "safe ground"}) {
        SCOPED_TRACE(bad);
        const auto run = testsupport::RunGame(folder.Path(), {"--frames", "1", "--assist", bad});
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find("--assist takes speed=N"), std::string::npos) << run.err;
    }
    // The order in the list is free: the speed may stand before or after the other assists.
    for (const char* good : {"air-jump", "speed=70,air-jump", "air-jump,speed=50", "safe-ground,speed=90"}) {
        SCOPED_TRACE(good);
        EXPECT_EQ(testsupport::RunGame(folder.Path(), {"--frames", "1", "--assist", good}).code, 0);
    }
}

}  // namespace
