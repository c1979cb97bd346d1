/*
 * Moves a play head along a timeline and brings the bound objects to the state of that time. Each
 * frame works out the head from an anchor, a pair of head and clock readings, and passes it to
 * Advance, which applies the end mode and calls MoveTo. MoveTo shows the new time first, then
 * starts sounds, then fires cues. Cues and event listeners may call back into the player, so each
 * move takes a number from moves_, and code that finds the number changed gives up its own pass.
 */
#include "platform/timeline/TimelinePlayer.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

namespace engine {

namespace {

constexpr double kSlack = Time::kDueSlackSeconds;

// The one timing rule: a time is reached once the head is within the slack of it.
bool Reached(double time, double head) { return head + kSlack >= time; }

// For a span from 1 to 2, the head at 2 is outside, unless the end is held. Holding revives only
// spans that end at the head: with the head held at 2, a span that ended at 1.5 stays over.
bool Running(TimeSpan span, double at, bool holdEnd) {
    return Reached(span.start, at) && (!Reached(span.end, at) || (holdEnd && span.end + kSlack >= at));
}

}  // namespace

void TimelinePlayer::SetTimeline(std::shared_ptr<Timeline> timeline) {
    // Must come before the swap, as it releases shots and sounds through the timeline still in
    // place.
    Stop();
    timeline_ = std::move(timeline);
    head_ = 0;
    cueMark_ = -1;
}

double TimelinePlayer::Duration() const { return timeline_ ? timeline_->Duration() : 0; }

double TimelinePlayer::ClockNow() const { return clock_ == TimelineClock::Game ? Time::Now() : Time::RealNow(); }

// OnFrame adds the clock time since the anchor to the anchored head, so no per-frame rounding
// piles up: anchored at head 2 and clock 10, a clock of 10.5 gives head 2.5. Call it whenever the
// head is set from outside that sum or the clock has run on without it.
void TimelinePlayer::Anchor() {
    anchorHead_ = head_;
    anchorClock_ = ClockNow();
}

void TimelinePlayer::Play() {
    if (playing_) {
        Resume();
        return;
    }
    if (!timeline_) {
        Log::Error("TimelinePlayer on \"" + Object().Name() + "\": there is no timeline to play");
        return;
    }
    // Forgets what the last run wrote, so the first show sets each target again even if other code
    // changed it since.
    for (ActiveLane& lane : timeline_->active_) lane.written_ = -1;
    playing_ = true;
    paused_ = false;
    holding_ = false;
    head_ = 0;
    cueMark_ = -1;
    Anchor();
    const std::uint64_t move = ++moves_;
    OnPlayed.Raise();
    // A listener of OnPlayed may already have stopped or moved the player; showing time 0 then
    // would undo that.
    if (move == moves_) Advance(0);
}

void TimelinePlayer::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    ForSounding(&SoundSource::Pause);
}

void TimelinePlayer::Resume() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    // Without a new anchor, the time spent paused would be added to the head on the next frame.
    Anchor();
    ForSounding(&SoundSource::Resume);
}

void TimelinePlayer::Stop() {
    if (!playing_) return;
    playing_ = false;
    paused_ = false;
    holding_ = false;
    // Ends a cue pass that is under way when a cue calls Stop. The flags are cleared before
    // OnStopped is raised, so a listener may call Play and start afresh.
    ++moves_;
    ReleaseShots();
    ForSounding(&SoundSource::Stop);
    OnStopped.Raise();
}

void TimelinePlayer::Evaluate(double seconds) {
    if (!timeline_) {
        Log::Error("TimelinePlayer on \"" + Object().Name() + "\": there is no timeline to show");
        return;
    }
    const double duration = Duration();
    const double to = std::clamp(seconds, 0.0, duration);
    holding_ = false;
    // Works on a stopped player too, though MoveTo then starts no sounds. Staying at the same time
    // counts as forward.
    MoveTo(to, to >= head_, Reached(duration, to));
    // Anchors to head_, not to the requested time, because a cue fired by the move may have moved
    // the head again.
    Anchor();
}

void TimelinePlayer::OnFirstFrame() {
    Component::OnFirstFrame();
    if (playOnCreate_) Play();
}

void TimelinePlayer::OnFrame() {
    Component::OnFrame();
    if (!playing_ || paused_ || holding_) return;
    Advance(anchorHead_ + (ClockNow() - anchorClock_));
}

void TimelinePlayer::OnDisable() {
    Component::OnDisable();
    Stop();
}

void TimelinePlayer::Advance(double to) {
    const double duration = Duration();
    if (!Reached(duration, to)) {
        MoveTo(to, true, false);
        return;
    }
    TimelineEnd end = end_;
    if (end == TimelineEnd::Loop && duration <= kSlack) end = TimelineEnd::Hold;  // nothing to loop over
    switch (end) {
        case TimelineEnd::None:
            // Stops only if the move was not overtaken; otherwise a cue that restarted the player
            // would see its new run stopped.
            if (MoveTo(duration, true, false)) Stop();
            return;
        case TimelineEnd::Hold:
            if (MoveTo(duration, true, true)) holding_ = true;
            return;
        case TimelineEnd::Loop: {
            const std::uint64_t move = ++moves_;
            // Cues left before the end fire first, while the mark still belongs to the old round.
            FireCues(cueMark_, duration, move);
            if (move != moves_) return;
            // Head and anchor shift together, so the next frame's sum carries on. With a duration
            // of 4 and a head of 9, two passes leave 1, and an anchor of 0 becomes -8. The loop
            // ends because the duration is above the slack here.
            while (Reached(duration, to)) {
                to -= duration;
                anchorHead_ -= duration;
            }
            // Back below zero, so that cues and sounds at time 0 count as not yet reached.
            cueMark_ = -1;
            head_ = 0;
            MoveTo(to, true, false);
            return;
        }
    }
}

bool TimelinePlayer::MoveTo(double to, bool forward, bool holdEnd) {
    const std::uint64_t move = ++moves_;
    const double from = cueMark_;
    head_ = to;
    // Head and mark change before any callback runs, so a cue that reads Head or calls Evaluate
    // starts from the new time.
    cueMark_ = to;
    Show(to, holdEnd);
    if (forward) {
        if (playing_ && !paused_) StartSounds(from, to);
        FireCues(from, to, move);
    }
    return move == moves_;
}

void TimelinePlayer::FireCues(double from, double to, std::uint64_t move) {
    for (const CueLane::Cue* cue : timeline_->CuesInOrder()) {
        // Takes cues after from, up to and including to: moving from 1 to 2 skips a cue at 1,
        // which has fired, and fires one at 2. The list is sorted, so the first cue beyond the
        // head ends the search.
        if (Reached(cue->time, from)) continue;
        if (!Reached(cue->time, to)) break;
        cue->fire();
        if (move != moves_) return;  // the cue moved, stopped or restarted the player
    }
}

void TimelinePlayer::StartSounds(double from, double to) {
    for (SoundLane& lane : timeline_->sounds_) {
        SoundSource* source = lane.source_.Get();
        if (!source) continue;
        for (std::size_t i = 0; i < lane.entries_.size(); ++i) {
            const SoundLane::Entry& entry = lane.entries_[i];
            if (Reached(entry.time, from) || !Reached(entry.time, to)) continue;
            // A 3 s clip at time 1, passed by a jump to 2.5, starts 1.5 s in. The slack can reach
            // an entry slightly early, hence the floor at 0.
            const double into = std::max(0.0, to - entry.time);
            if (into >= entry.clip->LengthSeconds()) continue;  // jumped past its whole length
            source->SetClip(entry.clip);
            source->Play();
            if (into > 0) source->SetPlaybackTime(static_cast<float>(into));
            // If a move passes several entries of one lane, each takes over the source in turn and
            // the last one stays recorded.
            lane.sounding_ = static_cast<int>(i);
        }
    }
}

void TimelinePlayer::Show(double at, bool holdEnd) {
    ShowActive(at, holdEnd);
    ShowEases(at);
    ShowShots(at, holdEnd);
    for (SoundLane& lane : timeline_->sounds_) {
        if (lane.sounding_ < 0) continue;
        const SoundLane::Entry& entry = lane.entries_[static_cast<std::size_t>(lane.sounding_)];
        if (at + kSlack < entry.time) {
            // moved back before it began
            if (SoundSource* source = lane.source_.Get()) source->Stop();
            lane.sounding_ = -1;
        } else if (at >= entry.time + entry.clip->LengthSeconds()) {
            lane.sounding_ = -1;  // played out by itself
        }
    }
}

void TimelinePlayer::ShowActive(double at, bool holdEnd) {
    for (ActiveLane& lane : timeline_->active_) {
        SceneObject* target = lane.target_.Get();
        if (!target) continue;
        const bool active =
            std::any_of(lane.spans_.begin(), lane.spans_.end(), [&](TimeSpan s) { return Running(s, at, holdEnd); });
        // Writes only on a change, so other code may switch the target within a span without being
        // overruled each frame. Spans that touch, such as 1 to 2 and 2 to 3, cause no write at the
        // join.
        if (lane.written_ == static_cast<int>(active)) continue;
        lane.written_ = static_cast<int>(active);
        target->Activate(active);
    }
}

void TimelinePlayer::ShowEases(double at) {
    for (EaseLane& lane : timeline_->eases_) {
        for (const EaseLane::Clip& clip : lane.clips_) {
            if (!Reached(clip.span.start, at)) continue;
            const double length = clip.span.end - clip.span.start;
            // In a span from 2 to 6, time 3 gives 0.25. A finished clip is applied with exactly 1
            // on every show, in added order, which is how a later clip overrides an earlier one.
            const float progress =
                Reached(clip.span.end, at) ? 1.0f : static_cast<float>(std::clamp((at - clip.span.start) / length, 0.0, 1.0));
            clip.apply(Eased(clip.ease, progress));
        }
    }
}

void TimelinePlayer::ShowShots(double at, bool holdEnd) {
    for (ShotLane& lane : timeline_->shots_) {
        CameraBrain* brain = lane.brain_.Get();
        if (!brain) continue;
        int live = -1;
        for (std::size_t i = 0; i < lane.shots_.size(); ++i) {
            // No break, so the last running shot wins. A shot whose camera is gone is passed over,
            // letting an earlier overlapping shot show.
            if (lane.shots_[i].camera && Running(lane.shots_[i].span, at, holdEnd)) live = static_cast<int>(i);
        }
        if (live == lane.live_) continue;
        // Saved only on going from no shot to a shot. Saving on a cut between two shots would
        // record the first shot's camera as the one to return to.
        if (lane.live_ < 0) lane.before_ = brain->Source();
        brain->SetSource(live >= 0 ? lane.shots_[static_cast<std::size_t>(live)].camera.Get() : lane.before_.Get());
        lane.live_ = live;
    }
}

void TimelinePlayer::ReleaseShots() {
    if (!timeline_) return;
    for (ShotLane& lane : timeline_->shots_) {
        if (lane.live_ < 0) continue;
        if (CameraBrain* brain = lane.brain_.Get()) brain->SetSource(lane.before_.Get());
        lane.live_ = -1;
    }
}

void TimelinePlayer::ForSounding(void (SoundSource::*action)()) {
    if (!timeline_) return;
    for (SoundLane& lane : timeline_->sounds_) {
        if (lane.sounding_ < 0) continue;
        if (SoundSource* source = lane.source_.Get()) (source->*action)();
        // Pause keeps the entry so that Resume can find it; only a stop forgets it.
        if (action == &SoundSource::Stop) lane.sounding_ = -1;
    }
}

}  // namespace engine
