/*
 * Collects the clips of a timeline while it is built, and answers two questions about the whole:
 * how long it lasts and in what order its cues fire. The lanes' chained calls check their input,
 * log and drop an entry with an unusable time, and return the lane either way, so one bad entry
 * does not break the chain. Float, vector and colour spans all become one kind of clip, a callback
 * taking eased progress. Playback later relies on these checks and does not repeat them.
 */
#include "platform/timeline/Timeline.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace engine {

namespace {

// The finite test turns away NaN and infinity. The strict end > start means no stored span has
// zero length, which the player needs because it divides by the length to get progress.
bool ValidSpan(double start, double end, const char* what) {
    if (std::isfinite(start) && std::isfinite(end) && start >= 0 && end > start) return true;
    Log::Error(std::string("Timeline: a ") + what + " from " + std::to_string(start) + " to " +
               std::to_string(end) + " s is left out; spans start at 0 or later and end after they start");
    return false;
}

bool ValidTime(double time, const char* what) {
    if (std::isfinite(time) && time >= 0) return true;
    Log::Error(std::string("Timeline: a ") + what + " at " + std::to_string(time) + " s is left out");
    return false;
}

}  // namespace

ActiveLane::ActiveLane(SceneObject& target) : target_(&target) {}
SoundLane::SoundLane(SoundSource& source) : source_(&source) {}
ShotLane::ShotLane(CameraBrain& brain) : brain_(&brain) {}

ActiveLane& ActiveLane::Span(double start, double end) {
    if (ValidSpan(start, end, "span of activity")) spans_.push_back({start, end});
    return *this;
}

// An empty callback is dropped without a message, since calling an empty std::function throws.
EaseLane& EaseLane::Add(TimeSpan span, Ease ease, std::function<void(float)> apply) {
    if (ValidSpan(span.start, span.end, "property span") && apply) clips_.push_back({span, ease, std::move(apply)});
    return *this;
}

EaseLane& EaseLane::Float(double start, double end, float from, float to, std::function<void(float)> set,
                          Ease ease) {
    // Tested before wrapping: the lambda built below is never empty, so Add could not tell that
    // the setter inside it is.
    if (!set) return *this;
    return Add({start, end}, ease, [from, to, set = std::move(set)](float t) { set(math::Lerp(from, to, t)); });
}

EaseLane& EaseLane::Vector(double start, double end, Vector3 from, Vector3 to, std::function<void(Vector3)> set,
                           Ease ease) {
    if (!set) return *this;
    return Add({start, end}, ease, [from, to, set = std::move(set)](float t) { set(Vector3::Lerp(from, to, t)); });
}

EaseLane& EaseLane::Colour(double start, double end, Color from, Color to, std::function<void(Color)> set,
                           Ease ease) {
    if (!set) return *this;
    return Add({start, end}, ease, [from, to, set = std::move(set)](float t) { set(Color::Lerp(from, to, t)); });
}

CueLane& CueLane::At(double time, std::function<void()> cue) {
    if (ValidTime(time, "cue") && cue) cues_.push_back({time, std::move(cue)});
    return *this;
}

SoundLane& SoundLane::At(double time, std::shared_ptr<AudioClip> clip) {
    // Refused here because Duration and the player read the clip's length without testing the
    // pointer.
    if (!clip) {
        Log::Error("Timeline: a sound with no clip is left out");
        return *this;
    }
    if (ValidTime(time, "sound")) entries_.push_back({time, std::move(clip)});
    return *this;
}

ShotLane& ShotLane::Shot(double start, double end, VirtualCamera& camera) {
    if (ValidSpan(start, end, "camera shot")) shots_.push_back({{start, end}, Ref<VirtualCamera>(camera)});
    return *this;
}

// The lanes live in deques, whose emplace_back leaves references to earlier elements valid. In a
// vector, adding a second lane could leave the caller's first reference dangling.
ActiveLane& Timeline::AddActiveLane(SceneObject& target) { return active_.emplace_back(target); }
EaseLane& Timeline::AddEaseLane() { return eases_.emplace_back(); }
CueLane& Timeline::AddCueLane() { return cues_.emplace_back(); }
SoundLane& Timeline::AddSoundLane(SoundSource& source) { return sounds_.emplace_back(source); }
ShotLane& Timeline::AddShotLane(CameraBrain& brain) { return shots_.emplace_back(brain); }

// A set duration wins, even 0; the negative default means none was set. Otherwise a span ending at
// 4, a cue at 5 and a 2 s sound at 4.5 give 6.5. An empty timeline lasts 0.
double Timeline::Duration() const {
    if (setDuration_ >= 0) return setDuration_;
    double end = 0;
    for (const ActiveLane& lane : active_)
        for (const TimeSpan& s : lane.spans_) end = std::max(end, s.end);
    for (const EaseLane& lane : eases_)
        for (const auto& c : lane.clips_) end = std::max(end, c.span.end);
    for (const CueLane& lane : cues_)
        for (const auto& c : lane.cues_) end = std::max(end, c.time);
    for (const SoundLane& lane : sounds_)
        for (const auto& e : lane.entries_) end = std::max(end, e.time + e.clip->LengthSeconds());
    for (const ShotLane& lane : shots_)
        for (const auto& s : lane.shots_) end = std::max(end, s.span.end);
    return end;
}

// May be shorter than the clips: the player keeps its head within the duration, so a cue at 5 does
// not fire in a timeline set to 3.
void Timeline::SetDuration(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Error("Timeline: a duration of " + std::to_string(seconds) + " s is refused");
        return;
    }
    setDuration_ = seconds;
}

const std::vector<const CueLane::Cue*>& Timeline::CuesInOrder() const {
    std::size_t count = 0;
    for (const CueLane& lane : cues_) count += lane.cues_.size();
    // Cues are only ever appended, so an equal count means the cached order still holds. The
    // cached pointers stay good because appending to a deque does not move its elements.
    if (count == order_.size()) return order_;
    order_.clear();
    for (const CueLane& lane : cues_)
        for (const auto& cue : lane.cues_) order_.push_back(&cue);
    // Stable, so equal times keep the order gathered above: lane by lane, and within a lane as
    // added.
    std::stable_sort(order_.begin(), order_.end(),
                     [](const CueLane::Cue* a, const CueLane::Cue* b) { return a->time < b->time; });
    return order_;
}

}  // namespace engine
