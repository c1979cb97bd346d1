/*
 * Checks how program arguments become launch options and how elapsed time becomes fixed frames.
 * ParseCommandLine returns the options together with an error text that is empty on success, so
 * the tests look at the error first where a later check depends on it. Bad input is covered by a
 * table of argument lists, each with a piece of the message it must give. The help text is checked
 * against the list of flags, and RunLoop::FramesDue against a normal wake and a stall.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"
#include "platform/app/RunLoop.h"

using namespace engine;

namespace {

TEST(CommandLine, UnderstandsEveryFlag) {
    const auto parsed = ParseCommandLine(
        {"--headless", "--mute", "--frames", "60", "--save-dir", "/tmp/s", "--assets", "a", "--screenshot", "shot.png"});
    // Stops the test here on an error, as the option values below mean something only after a
    // successful parse.
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_TRUE(parsed.options.mute);
    EXPECT_EQ(parsed.options.frames, 60);
    EXPECT_EQ(parsed.options.saveDir, std::filesystem::path("/tmp/s"));
    EXPECT_EQ(parsed.options.assetsDir, std::filesystem::path("a"));
    EXPECT_EQ(parsed.options.screenshot, std::filesystem::path("shot.png"));
    // The ending is accepted in capitals too. The frame count is needed, since a screenshot
    // without one is refused.
    EXPECT_EQ(ParseCommandLine({"--frames", "1", "--screenshot", "SHOT.PNG"}).error, "");
    EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
    const auto replay = ParseCommandLine({"--input", "jump@3", "--record", "out.txt"});
    // The script is kept as the text that was given; parsing the command line does not play or
    // check it here.
    EXPECT_EQ(replay.options.input, std::optional<std::string>("jump@3"));
    EXPECT_EQ(replay.options.record, std::filesystem::path("out.txt"));
    const auto phone = ParseCommandLine({"--size", "720x1600", "--touch"});
    ASSERT_EQ(phone.error, "");
    EXPECT_EQ(phone.options.size, (PixelSize{720, 1600}));
    EXPECT_TRUE(phone.options.touch);
    // A size that was not given stays empty, so the caller can tell it from a chosen one.
    EXPECT_FALSE(ParseCommandLine({}).options.size.has_value());
    EXPECT_FALSE(ParseCommandLine({}).options.touch);
}

TEST(CommandLine, UnderstandsTheLevelRunnerFlagsAlongsideTheOthers) {
    const auto run = ParseCommandLine({"--headless", "--level", "2-4", "--until-clear", "--max-frames", "6000",
                                       "--trace", "-", "--input", "jump@3", "--save-dir", "s"});
    ASSERT_EQ(run.error, "");
    EXPECT_EQ(run.options.level, (LevelNumber{2, 4}));
    EXPECT_TRUE(run.options.untilClear);
    EXPECT_EQ(run.options.maxFrames, 6000);
    // A lone dash is accepted as a value and not taken for a missing one or for another flag.
    EXPECT_EQ(run.options.trace, std::optional<std::string>("-"));
    EXPECT_EQ(run.options.input, std::optional<std::string>("jump@3"));

    const auto file = ParseCommandLine({"--level-file", "my level.json", "--frames", "90", "--trace", "t.jsonl"});
    ASSERT_EQ(file.error, "");
    EXPECT_EQ(file.options.levelFile, std::filesystem::path("my level.json"));
    EXPECT_FALSE(file.options.untilClear);
    EXPECT_FALSE(file.options.maxFrames.has_value()) << "the default cap is the caller's";
    EXPECT_EQ(file.options.frames, 90);
}

TEST(CommandLine, RejectsWhatItDoesNotUnderstand) {
    // Some cases differ only in which message they must get. A value that starts with a dash, as
    // in "--frames -3" or "--level -1", is still read as the value, so the complaint is about its
    // form and not that it is missing. A width of 100 is well formed but out of range, while 99999
    // is refused with the message about the form.
    const struct {
        std::vector<std::string> args;
        // Only a part of the message, so the rest of its wording can change without breaking the
        // case.
        const char* error;
    } cases[] = {
        {{"--frames"}, "needs a value"},
        {{"--frames", "0"}, "positive whole number"},
        {{"--frames", "12x"}, "positive whole number"},
        {{"--frames", "-3"}, "positive whole number"},
        {{"--save-dir"}, "needs a value"},
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--input", "jump@3", "--input-file", "f"}, "not both"},
        {{"--record"}, "needs a value"},
        {{"--screenshot", "shot.png"}, "--screenshot needs --frames N"},
        {{"--frames", "3", "--screenshot", "shot.jpg"}, "--screenshot writes a PNG picture"},
        {{"--frames", "3", "--screenshot", "shot"}, "--screenshot writes a PNG picture"},
        {{"--level"}, "needs a value"},
        {{"--level", "1"}, "CHAPTER-LEVEL"},
        {{"--level", "1-0"}, "CHAPTER-LEVEL"},
        {{"--level", "0-1"}, "CHAPTER-LEVEL"},
        {{"--level", "1-1-1"}, "CHAPTER-LEVEL"},
        {{"--level", "-1"}, "CHAPTER-LEVEL"},
        {{"--level", "a-b"}, "CHAPTER-LEVEL"},
        {{"--level", "1-2", "--level-file", "f.json"}, "not both"},
        {{"--level-file"}, "needs a value"},
        {{"--max-frames", "100"}, "--max-frames only limits --until-clear"},
        {{"--until-clear", "--max-frames", "0"}, "positive whole number"},
        {{"--until-clear", "--frames", "10"}, "not --frames"},
        {{"--trace"}, "needs a value"},
        {{"--size"}, "needs a value"},
        {{"--size", "720"}, "WIDTHxHEIGHT"},
        {{"--size", "720x"}, "WIDTHxHEIGHT"},
        {{"--size", "x1600"}, "WIDTHxHEIGHT"},
        {{"--size", "720X1600"}, "WIDTHxHEIGHT"},
        {{"--size", "720x1600x3"}, "WIDTHxHEIGHT"},
        {{"--size", "-720x1600"}, "WIDTHxHEIGHT"},
        {{"--size", "0x0"}, "WIDTHxHEIGHT"},
        {{"--size", "100x1600"}, "from 320 to 8192"},
        {{"--size", "720x99999"}, "WIDTHxHEIGHT"},
    };
    for (const auto& c : cases) {
        const std::string error = ParseCommandLine(c.args).error;
        // The arguments are printed with the message because one loop covers all cases and would
        // not otherwise show which one failed.
        EXPECT_NE(error.find(c.error), std::string::npos) << ::testing::PrintToString(c.args) << ": " << error;
    }
}

TEST(CommandLine, HelpNamesEveryFlagItUnderstands) {
    const std::string help = UsageText();
    // The space after "--input " and "--level " matters: without it, "--input-file" and
    // "--level-file" would satisfy the search even if the shorter flags were missing from the
    // help.
    for (const char* flag : {"--headless", "--mute", "--frames", "--screenshot", "--input ", "--input-file",
                             "--record", "--level ", "--level-file", "--until-clear", "--max-frames", "--trace",
                             "--save-dir", "--assets", "--size", "--touch", "--version", "--help"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
    // The number is built from the constant, so the help must follow when the default cap changes.
    EXPECT_NE(help.find("default " + std::to_string(kDefaultMaxFrames)), std::string::npos);
}

TEST(RunLoop, RealTimeBecomesFixedFramesAndAStallIsDropped) {
    // Two and a half frames of time are owed. Two are due now, and FramesDue leaves the half in
    // the variable for the next wake.
    double owed = 2.5 / 60.0;
    EXPECT_EQ(RunLoop::FramesDue(owed), 2);
    EXPECT_NEAR(owed, 0.5 / 60.0, 1e-9);
    // Two seconds would be 120 frames. The count is capped, and the time left over is cleared
    // rather than carried on, so later wakes do not have to catch up.
    owed = 2.0;  // a two-second stall
    EXPECT_EQ(RunLoop::FramesDue(owed), RunLoop::kMaxFramesPerWake);
    EXPECT_EQ(owed, 0.0);
}

}  // namespace
