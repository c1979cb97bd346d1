/*
 * Checks that holding a button for a second skips the running cutscene, and that nothing less
 * does. Each test starts with the cutscene already playing and feeds button presses through
 * simulated devices. Progress is then read from the skip component and its ring, and the effect
 * from the director, the journal and the saved flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/templates/SkipRingPart.h"
#include "cutscene/CutsceneFixture.h"
#include "cutscene/CutsceneSkip.h"
#include "platform/input/InputFeed.h"
#include "platform/scene/SceneManager.h"

namespace {

using engine::InputFeed;

// A ten-second cutscene with cues at 1, 5 and 9.5 s under a manager that carries the skip ring.
class CutsceneSkipTest : public testsupport::CutsceneTest {
protected:
    void SetUp() override {
        CutsceneTest::SetUp();
        content::RegisterSkipRingPart();
        MakeManager();
        const auto skips = engine::SceneManager::FindAll<CutsceneSkip>();
        ASSERT_EQ(skips.size(), 1u) << "the manager brings its ring";
        skip = skips.front();
        // Starts false so that a true value later can only come from watching the cutscene.
        Record().boolVars["watchChapter3"] = false;
        cutscene = &MakeCutscene(
            [](Cutscene& s) {
                s.playOnStart = true;
                s.saveDataAfterWatch = true;
                s.saveTargetVar = {"watchChapter3", true};
            },
            10, {1, 5, 9.5});
        // Playback begins on the first frame after creation, so the check below needs one frame.
        Frames(1);
        ASSERT_TRUE(CutsceneManager::NowCutscenePlaying());
    }

    CutsceneSkip* skip = nullptr;
    Cutscene* cutscene = nullptr;
};

TEST_F(CutsceneSkipTest, HoldingASecondFillsTheRingAndJumpsToTheEndWithEveryCueInOrder) {
    struct Case {
        engine::DeviceKind kind;
        const char* control;
    };
    const Case cases[] = {
        {engine::DeviceKind::Keyboard, "enter"},
        {engine::DeviceKind::Keyboard, "space"},
        {engine::DeviceKind::Gamepad, "buttonSouth"},
        {engine::DeviceKind::Touchscreen, "primaryTouch/press"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        journal.clear();
        // Every round replays the same cutscene; stopping first makes it start from the beginning
        // rather than carry on.
        cutscene->Director()->Stop();
        cutscene->Play();
        const int device = InputFeed::Connect(c.kind);
        Seconds(0.5);
        InputFeed::Press(device, c.control);
        // The button went down half a second into the cutscene, so the head is now near 1 s and
        // the hold near 0.5 s.
        Seconds(0.5);
        EXPECT_NEAR(skip->Progress(), 0.5f, 0.03f);
        ASSERT_TRUE(skip->ring);
        EXPECT_TRUE(skip->ring->IsEnabled());
        EXPECT_NEAR(skip->ring->FillAmount(), skip->Progress(), 1e-6);
        Seconds(0.5);
        EXPECT_TRUE(cutscene->Director()->IsPlaying()) << "not yet a whole second";
        EXPECT_EQ(journal, std::vector<double>{1});
        // Only about 2 s have passed since Play, so the cues at 5 and 9.5 s can have come only
        // from the jump.
        Seconds(0.5);
        EXPECT_EQ(journal, (std::vector<double>{1, 5, 9.5})) << "every cue, in order";
        EXPECT_NEAR(cutscene->Director()->Head(), 10, 1e-9);
        Frames(1);
        EXPECT_FALSE(cutscene->Director()->IsPlaying());
        EXPECT_FALSE(CutsceneManager::NowCutscenePlaying());
        EXPECT_FALSE(skip->ring->IsEnabled());
        EXPECT_TRUE(Record().boolVars["watchChapter3"]);
        // The button is still down; taking the device away ends the hold, so the next case can
        // start a new one.
        InputFeed::Disconnect(device);
        Frames(1);
    }
}

TEST_F(CutsceneSkipTest, AShortPressDoesNothingAndAHoldThatSkippedMustBeLetGoFirst) {
    const int keyboard = InputFeed::Connect(engine::DeviceKind::Keyboard);
    InputFeed::Press(keyboard, "enter");
    Seconds(0.8);
    InputFeed::Release(keyboard, "enter");
    Frames(1);
    EXPECT_FLOAT_EQ(skip->Progress(), 0);
    EXPECT_FALSE(skip->ring->IsEnabled());
    InputFeed::Press(keyboard, "enter");
    // The two presses add up to 1.6 s, which would skip if the first one still counted.
    Seconds(0.8);
    EXPECT_TRUE(cutscene->Director()->IsPlaying()) << "a new hold starts from nothing";
    EXPECT_EQ(journal, std::vector<double>{1});
    // Brings the second hold to 1.05 s, just past the needed second.
    Seconds(0.25);
    EXPECT_FALSE(cutscene->Director()->IsPlaying());

    cutscene->Play();  // again, with the key still down
    // Longer than a full hold, so a key that still counted after its skip would have ended the
    // cutscene again.
    Seconds(1.5);
    EXPECT_TRUE(cutscene->Director()->IsPlaying());
    EXPECT_FLOAT_EQ(skip->Progress(), 0);
}

TEST_F(CutsceneSkipTest, HoldingWhileNoCutscenePlaysDoesNothing) {
    cutscene->Director()->Stop();
    const int keyboard = InputFeed::Connect(engine::DeviceKind::Keyboard);
    InputFeed::Press(keyboard, "enter");
    Seconds(0.5);
    EXPECT_FLOAT_EQ(skip->Progress(), 0);
    // The key has been down for half a second already; were that time counted, progress would
    // reach about 1 instead of 0.5 below.
    cutscene->Play();
    Seconds(0.5);
    EXPECT_NEAR(skip->Progress(), 0.5f, 0.03f) << "the hold counts from the cutscene's start";
}

}  // namespace
