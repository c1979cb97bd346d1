/*
 * Runs a TimelinePlayer frame by frame and checks what its lanes do to an object, an eased value,
 * a camera, a sound and cue callbacks. Tests fill the lanes, then call Start, which hands the
 * timeline to the player and plays it. A default frame is 1/60 s, so expected times are worked out
 * as frame numbers. Evaluate moves the head without running a frame, which lets the tests jump
 * forward and back. The fixture aliases only group the tests by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "support/AudioMeasure.h"

using engine::Engine;
using engine::SceneObject;
using engine::Time;
using engine::TimelineClock;
using engine::TimelineEnd;
using engine::TimelinePlayer;

namespace {

// A player with a timeline to fill, a journal for cues and the frame each cue fired on.
class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        timeline = std::make_shared<engine::Timeline>();
        // The player belongs to its scene object; this pointer is good until the reset in
        // TearDown.
        player = &SceneObject::Create("Director").Attach<TimelinePlayer>();
    }
    void TearDown() override { Engine::Reset(); }

    std::function<void()> Note(std::string what) {
        // The frame number is read when the cue fires, not when the note is made: a cue "a" firing
        // on frame 30 adds "a@30".
        return [this, what] { journal.push_back(what + "@" + std::to_string(Time::FrameCount())); };
    }
    void Start() {
        player->SetTimeline(timeline);
        player->Play();
    }

    std::shared_ptr<engine::Timeline> timeline;
    TimelinePlayer* player = nullptr;
    std::vector<std::string> journal;
};

// Each kind of clip spans 0.5 s to 1.5 s of a 2 s timeline.
class TimelineClipKinds : public TimelineTest {
protected:
    void SetUp() override {
        TimelineTest::SetUp();
        // Asks for the null mixer and not the system device, so the sound checks do not depend on
        // the machine's audio hardware.
        ASSERT_NE(engine::AudioDevice::Open({.useSystemDevice = false, .nullMixer = true}), engine::AudioOutput::None);
        shown = &SceneObject::Create("Shown");
        auto& cameraObject = SceneObject::Create("Main Camera");
        brain = &cameraObject.Attach<engine::CameraBrain>();
        wide = &SceneObject::Create("Wide").Attach<engine::VirtualCamera>();
        close = &SceneObject::Create("Close").Attach<engine::VirtualCamera>();
        // The source the brain has before the shot, and the one it must get back after it.
        brain->SetSource(wide);
        source = &SceneObject::Create("Speaker").Attach<engine::SoundSource>();
        timeline->AddActiveLane(*shown).Span(0.5, 1.5);
        timeline->AddEaseLane().Float(0.5, 1.5, 0, 10, [this](float v) { value = v; });
        timeline->AddShotLane(*brain).Shot(0.5, 1.5, *close);
        // One second of tone starting at 0.5 s, so the sound runs out at 1.5 s, together with the
        // other clips.
        timeline->AddSoundLane(*source).At(0.5, engine::AudioClip::FromSamples(
                                                     "tone", testsupport::Sine(440, 1), 1, 48000));
        // Leaves half a second after the clips, so that their end is seen apart from the end of
        // the timeline.
        timeline->SetDuration(2);
    }

    SceneObject* shown = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* wide = nullptr;
    engine::VirtualCamera* close = nullptr;
    engine::SoundSource* source = nullptr;
    // Starts outside the ease's range of 0 to 10, so a value not yet written can be told from one
    // written as 0.
    float value = -1;
};

TEST_F(TimelineClipKinds, EachKindIsOffBeforeItsStartOnThroughItsMiddleAndOverAtItsEnd) {
    struct Case {
        int frame;  // frames after Play
        bool active;
        float value;
        bool closeLive;
        bool sounding;
    };
    // Frame n puts the head at n/60 s. Frame 89 is 1.4833 s, 0.9833 of the way through the
    // one-second ease, hence 9.833.
    const Case cases[] = {
        {15, false, -1, false, false},  // before: the ease writes nothing yet
        {30, true, 0, true, true},      // start, on the exact frame
        {60, true, 5, true, true},      // middle
        {89, true, 9.833f, true, true},
        {90, false, 10, false, false},  // end: the span is over, the ease holds its end value
    };
    Start();
    int frame = 0;
    for (const Case& c : cases) {
        // The table counts frames from Play, so only the difference from the previous row is run.
        Engine::RunFrames(c.frame - frame);
        frame = c.frame;
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        EXPECT_EQ(shown->IsActive(), c.active);
        EXPECT_NEAR(value, c.value, 1e-3);
        EXPECT_EQ(brain->Source(), c.closeLive ? close : wide);
        EXPECT_EQ(source->IsPlaying(), c.sounding);
    }
}

TEST_F(TimelineClipKinds, EvaluateShowsAnyTimeAndAJumpStartsASoundPartWayOnlyWithinItsLength) {
    Start();
    // From here no frame runs, and the head moves by Evaluate alone.
    player->Pause();
    player->Evaluate(1.0);
    EXPECT_TRUE(shown->IsActive());
    EXPECT_NEAR(value, 5, 1e-4);
    EXPECT_EQ(brain->Source(), close);
    EXPECT_FALSE(source->IsPlaying()) << "a paused player starts no sound";
    // Going back before the clips undoes them: the object is hidden and the camera returned.
    player->Evaluate(0);
    EXPECT_FALSE(shown->IsActive());
    EXPECT_EQ(brain->Source(), wide);
    player->Resume();
    player->Evaluate(1.25);
    EXPECT_TRUE(source->IsPlaying());
    // The sound belongs at 0.5 s, so a head at 1.25 s is 0.75 s into it.
    EXPECT_NEAR(source->PlaybackTime(), 0.75f, 0.02f);
    player->Evaluate(0.25);
    EXPECT_FALSE(source->IsPlaying()) << "moved back before the sound began";
    // This is 1.25 s after the sound's start, more than its length of 1 s, so there is nothing
    // left to play.
    player->Evaluate(1.75);
    EXPECT_FALSE(source->IsPlaying()) << "the jump passed the whole second of sound";
}

TEST_F(TimelineClipKinds, StoppingHandsTheCameraBackAndSilencesWhatTheTimelineStarted) {
    Start();
    // 45 frames are 0.75 s, inside both the shot and the sound.
    Engine::RunFrames(45);
    ASSERT_EQ(brain->Source(), close);
    ASSERT_TRUE(source->IsPlaying());
    // Takes effect within the call; no frame runs before the checks.
    player->Stop();
    EXPECT_EQ(brain->Source(), wide);
    EXPECT_FALSE(source->IsPlaying());
}

using TimelineCues = TimelineTest;

TEST_F(TimelineCues, FireOnceInTimeOrderAcrossLanesAndAJumpFiresEveryOnePassedInOrder) {
    // Cues are added out of time order here, and "b" shares its time with "c" in the next lane, so
    // both sorting and ties are covered.
    timeline->AddCueLane().At(1, Note("b")).At(0, Note("start"));
    timeline->AddCueLane().At(0.5, Note("a")).At(1, Note("c")).At(1.5, Note("d")).At(2, Note("end"));
    const long long begin = Time::FrameCount();
    Start();
    Engine::RunFrames(60);
    const auto at = [&](int frames) { return std::to_string(begin + frames); };
    // The cue at 0 fires within Play, before a frame has run. At 1 s the tie goes to the lane
    // added first, so "b" precedes "c".
    EXPECT_EQ(journal, (std::vector<std::string>{"start@" + at(0), "a@" + at(30), "b@" + at(60), "c@" + at(60)}));
    journal.clear();
    player->Evaluate(2);
    // No frame has run since, so both stamps still read 60, and the cues at 1 s are not fired
    // again.
    EXPECT_EQ(journal, (std::vector<std::string>{"d@" + at(60), "end@" + at(60)})) << "jumped over, still in order";
    journal.clear();
    player->Evaluate(0.7);
    EXPECT_TRUE(journal.empty()) << "a move back fires nothing";
    // From 0.7 to 1.2 the head crosses 1 s a second time; "d" at 1.5 is not reached.
    player->Evaluate(1.2);
    EXPECT_EQ(journal, (std::vector<std::string>{"b@" + at(60), "c@" + at(60)})) << "passed again going forward";
}

TEST_F(TimelineCues, ACueThatStopsThePlayerEndsThePass) {
    timeline->AddCueLane().At(0.5, [this] { player->Stop(); }).At(1, Note("after"));
    int stopped = 0;
    player->OnStopped.Add([&] { ++stopped; });
    Start();
    // One jump covers both cues. The first stops the player, and the one at 1 s, though also
    // passed, must then be dropped.
    player->Evaluate(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(stopped, 1);
}

using TimelineEnds = TimelineTest;

TEST_F(TimelineEnds, NoneStopsOnTheEndFrameHoldStaysOnItAndLoopStartsOver) {
    struct Case {
        TimelineEnd end;
        bool playingAfter;
        bool shownAfter;
        int stops;
        int starts;  // times the cue at 0 fired in 150 frames
    };
    const Case cases[] = {
        {TimelineEnd::None, false, false, 1, 1},
        {TimelineEnd::Hold, true, true, 0, 1},
        {TimelineEnd::Loop, true, false, 0, 3},  // back at 0 on frames 60 and 120
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        timeline = std::make_shared<engine::Timeline>();
        SceneObject& shown = SceneObject::Create("Shown");
        // No duration is set, so the timeline ends with this span at 1 s, which is frame 60.
        timeline->AddActiveLane(shown).Span(0.5, 1);
        int starts = 0, stops = 0, plays = 0;
        timeline->AddCueLane().At(0, [&] { ++starts; });
        player->SetEndMode(c.end);
        player->OnStopped.Add([&] { ++stops; });
        player->OnPlayed.Add([&] { ++plays; });
        Start();
        // One frame short of the end, where the three modes still behave alike.
        Engine::RunFrames(59);
        EXPECT_TRUE(player->IsPlaying());
        EXPECT_TRUE(shown.IsActive());
        Engine::RunFrame();
        EXPECT_EQ(player->IsPlaying(), c.playingAfter) << "the end is reached on frame 60";
        // Hold keeps the span shown at its very end, None has let go of it by stopping, and Loop
        // is back at 0, before the span begins.
        EXPECT_EQ(shown.IsActive(), c.shownAfter);
        // Makes 150 frames in total, enough for Loop to fire the cue at 0 on Play and on two
        // returns.
        Engine::RunFrames(90);
        EXPECT_EQ(stops, c.stops);
        EXPECT_EQ(plays, 1);
        EXPECT_EQ(starts, c.starts);
        // The player is reused, and these callbacks refer to this round's locals, so they must go
        // before the round ends. Clearing them ahead of Stop also keeps that call from reaching
        // them.
        player->OnStopped.Clear();
        player->OnPlayed.Clear();
        player->Stop();
    }
}

using TimelineClocks = TimelineTest;

// The frame a cue at 1 s fires on, with a pause of 30 frames at time scale 0, then slow motion.
TEST_F(TimelineClocks, GameTimeWaitsOutPausesAndSlowMotionWhileUnscaledTimeDoesNot) {
    struct Case {
        TimelineClock clock;
        int frame;
    };
    // At scale 0.2 a frame brings 1/300 s of game time, so the remaining 0.5 s takes 150 frames.
    // Unscaled time passes 1 s after 60 frames, while the game is still paused.
    const Case cases[] = {
        {TimelineClock::Game, 30 + 30 + 150},  // 0.5 s, nothing while paused, 0.5 s at a fifth
        {TimelineClock::Unscaled, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.clock));
        timeline = std::make_shared<engine::Timeline>();
        long long fired = -1;
        timeline->AddCueLane().At(1, [&] { fired = Time::FrameCount(); });
        player->SetClock(c.clock);
        const long long begin = Time::FrameCount();
        Start();
        Engine::RunFrames(30);
        Time::SetScale(0);
        Engine::RunFrames(30);
        Time::SetScale(0.2f);
        // More than the 150 frames needed, so a cue that comes late shows as a wrong frame and not
        // as one that never fired.
        Engine::RunFrames(200);
        // The scale is global and would slow the next case if left.
        Time::SetScale(1);
        EXPECT_EQ(fired - begin, c.frame);
        player->Stop();
    }
}

TEST_F(TimelineClocks, PauseHoldsTheHeadAndResumeGoesOnFromIt) {
    long long fired = -1;
    timeline->AddCueLane().At(1, [&] { fired = Time::FrameCount(); });
    const long long begin = Time::FrameCount();
    Start();
    Engine::RunFrames(20);
    player->Pause();
    Engine::RunFrames(45);
    EXPECT_NEAR(player->Head(), 20.0 / 60, 1e-9);
    player->Resume();
    Engine::RunFrames(60);
    // 20 frames played, 45 held, then the 40 still missing to 60; the paused frames shift the cue
    // but do not use up its time.
    EXPECT_EQ(fired - begin, 20 + 45 + 40);
}

TEST_F(TimelineClocks, PlayOnCreatePlaysBeforeTheFirstFrameAndIsOffByDefault) {
    timeline->AddCueLane().At(0, Note("zero"));
    timeline->SetDuration(1);
    player->SetTimeline(timeline);
    // Having a timeline is not enough: without the flag the player stays idle through a frame.
    Engine::RunFrame();
    EXPECT_FALSE(player->IsPlaying());
    auto& eager = SceneObject::Create("Eager").Attach<TimelinePlayer>();
    auto other = std::make_shared<engine::Timeline>();
    other->AddCueLane().At(0, Note("eager"));
    other->SetDuration(1);
    eager.SetTimeline(other);
    // Set after the attach but before the object's first frame, which is early enough to take
    // effect.
    eager.SetPlaysOnCreate(true);
    Engine::RunFrame();
    EXPECT_TRUE(eager.IsPlaying());
    // Only "eager" may be in the journal; "zero" would mean the idle player had played after all.
    EXPECT_EQ(journal.size(), 1u);
}

}  // namespace
