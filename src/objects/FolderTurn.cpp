#include "objects/FolderTurn.h"

#include <cmath>
#include <numbers>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

void FolderTurn::Motion::Apply(float t) {
    engine::SceneObject* object = folder.Get();
    if (!object) return;
    engine::Transform& transform = object->GetTransform();
    if (!started) {
        // Held at its start (the game stands still): the folder may still be turned by a run.
        if (t <= 0) return;
        started = true;
        fromPosition = transform.Position();
        fromRotation = transform.Rotation();
        if (toUpright) degrees = -AngleOf(transform);
    }
    // Turned from the start each time, so the end lands exactly where it should.
    const engine::Quaternion step = engine::Quaternion::AngleAxis(degrees * t, {0, 0, 1});
    const engine::Quaternion rotation = t >= 1 && toUpright ? engine::Quaternion::Identity() : step * fromRotation;
    transform.SetRotation(rotation);
    transform.SetPosition(pivot + step * (fromPosition - pivot));
}

engine::Tween FolderTurn::Start(Motion& motion, engine::Transform& folder, engine::Vector3 pivot, float seconds,
                                engine::TweenClock clock) {
    motion.tween.Discard();
    motion.folder = engine::Ref<engine::SceneObject>(folder.Object());
    motion.pivot = {pivot.x, pivot.y, folder.Position().z};  // about z: the folder keeps its depth
    motion.started = false;
    // Not tied to the folder: the caller's done callback must run even if the level goes meanwhile.
    motion.tween = engine::Tweens::Float([] { return 0.0f; }, [m = &motion](float t) { m->Apply(t); }, 1, seconds)
                       .WithEase(engine::Ease::QuarticInOut)
                       .UsingClock(clock);
    return motion.tween;
}

engine::Tween FolderTurn::TurnBy(engine::Transform& folder, engine::Vector3 pivot, float degrees, float seconds,
                                 engine::TweenClock clock) {
    by_.toUpright = false;
    by_.degrees = degrees;
    return Start(by_, folder, pivot, seconds, clock);
}

engine::Tween FolderTurn::TurnUpright(engine::Transform& folder, engine::Vector3 pivot, float seconds,
                                      engine::TweenClock clock) {
    upright_.toUpright = true;
    upright_.degrees = 0;
    return Start(upright_, folder, pivot, seconds, clock);
}

void FolderTurn::Clear() {
    by_.tween.Discard();
    upright_.tween.Discard();
    busy_ = false;
}

float FolderTurn::AngleOf(const engine::Transform& folder) {
    const engine::Quaternion q = folder.Rotation();
    float degrees = 2 * std::atan2(q.z, q.w) * 180 / std::numbers::pi_v<float>;
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}
