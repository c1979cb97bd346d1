#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"
#include "platform/app/RunLoop.h"

using namespace engine;

namespace {

TEST(CommandLine, UnderstandsEveryFlag) {
    const auto parsed = ParseCommandLine(
        {"--headless", "--mute", "--frames", "60", "--save-dir", "/tmp/s", "--assets", "a", "--screenshot", "shot.png"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_TRUE(parsed.options.mute);
    EXPECT_EQ(parsed.options.frames, 60);
    EXPECT_EQ(parsed.options.saveDir, std::filesystem::path("/tmp/s"));
    EXPECT_EQ(parsed.options.assetsDir, std::filesystem::path("a"));
    EXPECT_EQ(parsed.options.screenshot, std::filesystem::path("shot.png"));
    EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
    const auto replay = ParseCommandLine({"--input", "jump@3", "--record", "out.txt"});
    EXPECT_EQ(replay.options.input, std::optional<std::string>("jump@3"));
    EXPECT_EQ(replay.options.record, std::filesystem::path("out.txt"));
}

TEST(CommandLine, RejectsWhatItDoesNotUnderstand) {
    const struct {
        std::vector<std::string> args;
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
    };
    for (const auto& c : cases) {
        EXPECT_NE(ParseCommandLine(c.args).error.find(c.error), std::string::npos) << c.args.front();
    }
}

TEST(RunLoop, RealTimeBecomesFixedFramesAndAStallIsDropped) {
    double owed = 2.5 / 60.0;
    EXPECT_EQ(RunLoop::FramesDue(owed), 2);
    EXPECT_NEAR(owed, 0.5 / 60.0, 1e-9);
    owed = 2.0;  // a two-second stall
    EXPECT_EQ(RunLoop::FramesDue(owed), RunLoop::kMaxFramesPerWake);
    EXPECT_EQ(owed, 0.0);
}

}  // namespace
