/*
 * Checks that a headless session in the test's own process behaves like the game binary: the same
 * summary for the same replay, the same start from a checkpoint, and a refusal for bad options.
 * Open builds a session for level 1-3, Begin starts a run on it with an input script, and
 * StepFrame advances that run frame by frame. One session can be begun again and again, and a
 * later run must show no trace of an earlier one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/Content.h"
#include "headless/Session.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

const std::filesystem::path kReplays = std::filesystem::path(WISPRUN_REPLAYS) / "chapter1";

// A script that fails to parse marks the test as failed but still yields an empty script, because
// the fatal ASSERT macros cannot be used in a function that returns a value.
engine::InputScript ScriptFrom(const std::filesystem::path& file) {
    std::string error;
    const auto script = engine::InputScript::Parse(testsupport::ReadWholeFile(file), error);
    EXPECT_TRUE(script) << error;
    return script.value_or(engine::InputScript{});
}

class SessionTest : public ::testing::Test {
protected:
    std::unique_ptr<headless::Session> Open(int checkpoint = 0, std::vector<int> keys = {}) {
        content::RegisterContent();
        headless::Session::Setup setup;
        setup.options.level = engine::LevelNumber{1, 3};
        // Checkpoint 0 stands for none: the option is then left unset instead of being passed on
        // as a number.
        if (checkpoint) setup.options.fromCheckpoint = checkpoint;
        setup.options.keysTaken = std::move(keys);
        setup.executable = WISPRUN_GAME;  // finds the game data as the game does
        setup.firstScene = content::kFirstScene;
        setup.saveRoot = folder_.Path();
        std::string error;
        auto session = headless::Session::Open(setup, error);
        EXPECT_TRUE(session) << error;
        return session;
    }
    // Begins a fresh run and steps it until it clears or reaches 6000 frames, so a run that cannot
    // clear still ends. The prefix makes the text comparable with the binary's own summary line.
    static std::string PlayToClear(headless::Session& session, const engine::InputScript& script) {
        std::string error;
        EXPECT_TRUE(session.Begin(script, error)) << error;
        while (!session.Cleared() && session.Frame() < 6000) session.StepFrame();
        return "wisprun: " + session.Summary();
    }
    testsupport::TempFolder folder_;
};

// The library plays exactly what the binary plays, and again the same on a second run in the
// same process.
TEST_F(SessionTest, PlaysAReplayAsTheGameBinaryDoesRunAfterRun) {
    // Level2 is the asset behind level 1-3, as the refusal messages further down spell out.
    const auto replay = kReplays / "Level2.input";
    const testsupport::TempFolder binaryFolder;
    const testsupport::GameOutcome binary = testsupport::RunGame(
        binaryFolder.Path(), {"--level", "1-3", "--until-clear", "--input-file", replay.string()});
    auto session = Open();
    ASSERT_TRUE(session);
    const engine::InputScript script = ScriptFrom(replay);
    EXPECT_EQ(PlayToClear(*session, script), binary.Summary());
    // Played between the two scripted runs, this one leaves the session in a different state for
    // the last run to start from. A result of 0 from find means that the summary begins with this
    // text.
    EXPECT_EQ(PlayToClear(*session, engine::InputScript{}).find("wisprun: not cleared after 6000 frames"), 0u)
        << "a run without presses does not clear";
    EXPECT_EQ(PlayToClear(*session, script), binary.Summary()) << "nothing of the runs before is left";
}

TEST_F(SessionTest, StartsAtACheckpointWithTheKeysTaken) {
    auto session = Open(1, {1, 3});
    ASSERT_TRUE(session);
    std::string error;
    ASSERT_TRUE(session->Begin(engine::InputScript{}, error)) << error;
    while (session->Frame() < 150) session->StepFrame();  // loaded, play not yet begun
    const stage::TraceSample& sample = session->Sample();
    ASSERT_TRUE(sample.heroine && sample.stage);
    EXPECT_FALSE(sample.nowInPlay);
    EXPECT_FLOAT_EQ(sample.heroine->x, 124.5f) << "she stands at the checkpoint";
    EXPECT_EQ(sample.stage->restartX, 124.5f);
    // Keys 1 and 3 were handed to Open, so two of the level's three count as taken before play
    // begins.
    EXPECT_EQ(sample.stage->keysTaken, 2);
    EXPECT_EQ(sample.stage->keysRequired, 3);
}

TEST_F(SessionTest, RefusesWhatTheBinaryRefuses) {
    content::RegisterContent();
    struct Case {
        const char* name;
        std::optional<engine::LevelNumber> level;
        int checkpoint;
        std::vector<int> keys;
        const char* error;
    };
    const Case cases[] = {
        {"no level", std::nullopt, 0, {}, "a session plays a level: give --level or --level-file"},
        {"a level beyond the chapter", engine::LevelNumber{1, 99}, 0, {}, "--level 1-99: chapter 1 has"},
        {"a checkpoint the level lacks", engine::LevelNumber{1, 3}, 2, {}, "--from-checkpoint 2: 1-3 (Level2) has 1 checkpoint"},
        {"a key the level lacks", engine::LevelNumber{1, 3}, 1, {4}, "--keys-taken 4: 1-3 (Level2) has 3 keys"},
    };
    // The setup is written out here because the fixture's Open fixes the level and expects
    // success.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Session::Setup setup;
        setup.options.level = c.level;
        if (c.checkpoint) setup.options.fromCheckpoint = c.checkpoint;
        setup.options.keysTaken = c.keys;
        setup.executable = WISPRUN_GAME;
        setup.firstScene = content::kFirstScene;
        setup.saveRoot = folder_.Path();
        std::string error;
        EXPECT_FALSE(headless::Session::Open(setup, error));
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test: the message may go on, as the one for level 1-99 does after "has".
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
