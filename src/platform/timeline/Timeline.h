#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

namespace engine {

class AudioClip;
class CameraBrain;
class SceneObject;
class SoundSource;
class TimelinePlayer;
class VirtualCamera;

// A stretch of a timeline in seconds. A span runs while start <= time < end; a timeline held on
// its last frame still counts spans that end there.
struct TimeSpan {
    double start = 0;
    double end = 0;
};

// A scene object that is active during its spans and inactive outside them.
class ActiveLane {
public:
    explicit ActiveLane(SceneObject& target);
    ActiveLane& Span(double start, double end);

private:
    friend class Timeline;
    friend class TimelinePlayer;
    Ref<SceneObject> target_;
    std::vector<TimeSpan> spans_;
    int written_ = -1;  // the state last written: -1 none yet, else 0 or 1
};

// Properties driven over spans by an ease: from the start value at the span's start to the end
// value at its end. Before a span begins it writes nothing; after it ends it holds the end value.
// Where spans of one lane overlap, the one added last wins.
class EaseLane {
public:
    EaseLane& Float(double start, double end, float from, float to, std::function<void(float)> set,
                    Ease ease = Ease::Linear);
    EaseLane& Vector(double start, double end, Vector3 from, Vector3 to, std::function<void(Vector3)> set,
                     Ease ease = Ease::Linear);
    EaseLane& Colour(double start, double end, Color from, Color to, std::function<void(Color)> set,
                     Ease ease = Ease::Linear);

private:
    friend class Timeline;
    friend class TimelinePlayer;
    struct Clip {
        TimeSpan span;
        Ease ease;
        std::function<void(float)> apply;  // takes the eased progress
    };
    EaseLane& Add(TimeSpan span, Ease ease, std::function<void(float)> apply);
    std::vector<Clip> clips_;
};

// Callbacks fired once each as the play head reaches their time, also when a jump forward
// passes them; cues of the whole timeline fire in time order.
class CueLane {
public:
    CueLane& At(double time, std::function<void()> cue);

private:
    friend class Timeline;
    friend class TimelinePlayer;
    struct Cue {
        double time;
        std::function<void()> fire;
    };
    std::deque<Cue> cues_;
};

// Clips started on one sound source at their times. A jump that passes a clip's start starts it
// only if the head is still within the clip's length, part-way in.
class SoundLane {
public:
    explicit SoundLane(SoundSource& source);
    SoundLane& At(double time, std::shared_ptr<AudioClip> clip);

private:
    friend class Timeline;
    friend class TimelinePlayer;
    struct Entry {
        double time;
        std::shared_ptr<AudioClip> clip;
    };
    Ref<SoundSource> source_;
    std::vector<Entry> entries_;
    int sounding_ = -1;  // the entry this lane started and whose length the head is still within
};

// Virtual cameras made live on a brain during their shots; between shots and after the
// timeline stops, the brain's own source comes back.
class ShotLane {
public:
    explicit ShotLane(CameraBrain& brain);
    ShotLane& Shot(double start, double end, VirtualCamera& camera);

private:
    friend class Timeline;
    friend class TimelinePlayer;
    struct Entry {
        TimeSpan span;
        Ref<VirtualCamera> camera;
    };
    Ref<CameraBrain> brain_;
    std::vector<Entry> shots_;
    int live_ = -1;  // the shot on the brain, or -1
    Ref<VirtualCamera> before_;  // the brain's source before the first shot went live
};

// A timeline built in code: lanes of clips bound to scene objects. Build it whole, then hand it
// to one TimelinePlayer; lanes keep the state of their playback. Its duration is the latest end
// or cue among its clips unless set.
class Timeline {
public:
    ActiveLane& AddActiveLane(SceneObject& target);
    EaseLane& AddEaseLane();
    CueLane& AddCueLane();
    SoundLane& AddSoundLane(SoundSource& source);
    ShotLane& AddShotLane(CameraBrain& brain);

    [[nodiscard]] double Duration() const;
    void SetDuration(double seconds);

private:
    friend class TimelinePlayer;
    // Every cue in time order (added order among equal times), rebuilt when cues were added.
    const std::vector<const CueLane::Cue*>& CuesInOrder() const;

    std::deque<ActiveLane> active_;
    std::deque<EaseLane> eases_;
    std::deque<CueLane> cues_;
    std::deque<SoundLane> sounds_;
    std::deque<ShotLane> shots_;
    double setDuration_ = -1;
    mutable std::vector<const CueLane::Cue*> order_;
};

}  // namespace engine
