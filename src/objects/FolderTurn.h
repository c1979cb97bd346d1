#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// The turns of one level folder about a pivot in the play plane, and the busy flag that lets one
// run of a rotator at a time through. A turn moves the folder's pose alone (its rotation and its
// position together, so the pivot stays put): nothing under it is touched, and the level's static
// body follows as one without its pieces being built again.
class FolderTurn {
public:
    // From a run's start until its cooling ends: every other run is held off.
    [[nodiscard]] bool Busy() const { return busy_; }
    void SetBusy(bool value) { busy_ = value; }
    // A turn of either kind has not yet reached its end.
    [[nodiscard]] bool Turning() const { return TurningBy() || upright_.tween.IsAlive(); }
    [[nodiscard]] bool TurningBy() const { return by_.tween.IsAlive(); }

    // Turns `folder` by `degrees` about z (counter-clockwise positive) around `pivot`, quartic
    // ease-in-out, over `seconds` of `clock`.
    engine::Tween TurnBy(engine::Transform& folder, engine::Vector3 pivot, float degrees, float seconds,
                         engine::TweenClock clock);
    // Turns `folder` upright the shortest way around `pivot`. Where it turns from is read when the
    // turn first moves, so a turn by still going on (the game held) ends before this one begins.
    engine::Tween TurnUpright(engine::Transform& folder, engine::Vector3 pivot, float seconds,
                              engine::TweenClock clock);
    // Both turns dropped without their callbacks, the flag down.
    void Clear();

    // The folder's turn about z in degrees, in (-180, 180].
    [[nodiscard]] static float AngleOf(const engine::Transform& folder);

private:
    struct Motion {
        engine::Ref<engine::SceneObject> folder;
        engine::Vector3 pivot;
        engine::Vector3 fromPosition;
        engine::Quaternion fromRotation;
        float degrees = 0;  // the whole turn; read from the folder for a turn upright
        bool started = false;
        bool toUpright = false;
        engine::Tween tween;
        void Apply(float t);
    };

    static engine::Tween Start(Motion& motion, engine::Transform& folder, engine::Vector3 pivot, float seconds,
                               engine::TweenClock clock);

    bool busy_ = false;
    Motion by_, upright_;
};
