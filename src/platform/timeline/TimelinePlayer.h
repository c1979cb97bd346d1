#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/timeline/Timeline.h"

namespace engine {

// What the player does when its head reaches the end of the timeline.
enum class TimelineEnd {
    None,  // shows the end (spans that end there are over) and stops
    Hold,  // stays on the last frame, playing, until stopped
    Loop,  // goes on from the start; cues at the end fire before those at the start
};

enum class TimelineClock {
    Game,      // game time: slowed by slow motion, stopped by a pause
    Unscaled,  // real time, whatever the time scale
};

// Plays one Timeline in its frame hook. The head is the clock's time since playing began, so it
// is the same on every run of the fixed frame clock; a time is reached once the head is within
// Time::kDueSlackSeconds of it. Playing allocates nothing.
class TimelinePlayer : public Component {
public:
    void SetTimeline(std::shared_ptr<Timeline> timeline);
    [[nodiscard]] Timeline* GetTimeline() const { return timeline_.get(); }

    // From the start when stopped (raising OnPlayed, then showing time 0); resumes when paused;
    // nothing while playing.
    void Play();
    void Pause();
    void Resume();
    // Stops where the head is and raises OnStopped; live shots hand the camera back and sounds
    // the timeline started stop. Nothing when already stopped. Disabling the player stops it.
    void Stop();
    // Moves the head to `seconds` (within 0 and the duration) and shows that time. Forward, every
    // cue passed fires in order; backward, none does. Playing goes on from there.
    void Evaluate(double seconds);

    [[nodiscard]] double Head() const { return head_; }
    [[nodiscard]] double Duration() const;
    [[nodiscard]] bool IsPlaying() const { return playing_; }
    [[nodiscard]] bool IsPaused() const { return playing_ && paused_; }

    [[nodiscard]] TimelineEnd EndMode() const { return end_; }
    void SetEndMode(TimelineEnd end) { end_ = end; }
    [[nodiscard]] TimelineClock Clock() const { return clock_; }
    // Taken from the next Play or Resume.
    void SetClock(TimelineClock clock) { clock_ = clock; }
    // Plays before its first frame when set. Off by default.
    [[nodiscard]] bool PlaysOnCreate() const { return playOnCreate_; }
    void SetPlaysOnCreate(bool play) { playOnCreate_ = play; }

    Event<> OnPlayed;
    Event<> OnStopped;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    [[nodiscard]] double ClockNow() const;
    void Anchor();
    // Plays on to `to`, taking the end mode at the end.
    void Advance(double to);
    // Moves the head to `to` and shows it, firing what a forward move passes; false when a cue
    // moved, stopped or restarted the player meanwhile.
    bool MoveTo(double to, bool forward, bool holdEnd);
    void FireCues(double from, double to, std::uint64_t move);
    void StartSounds(double from, double to);
    void Show(double at, bool holdEnd);
    void ShowActive(double at, bool holdEnd);
    void ShowEases(double at);
    void ShowShots(double at, bool holdEnd);
    void ReleaseShots();
    void ForSounding(void (SoundSource::*action)());

    std::shared_ptr<Timeline> timeline_;
    TimelineEnd end_ = TimelineEnd::None;
    TimelineClock clock_ = TimelineClock::Game;
    bool playOnCreate_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool holding_ = false;  // held on the last frame
    double head_ = 0;
    double cueMark_ = -1;  // cues after this time and up to the head are still to fire
    double anchorHead_ = 0;
    double anchorClock_ = 0;
    std::uint64_t moves_ = 0;  // counts head changes, so a cue that moves the head ends its pass
};

}  // namespace engine
