/*
 * Turns each request into a track stored in a record of the shared TweenPool, and hands back a
 * Tween built from the record's id. Makers that take a getter and a setter check both first; a
 * failed check logs an error and returns a default Tween. The transform shortcuts wrap a Transform
 * pointer in lambdas, go through those same makers, and tie the result to the transform's object.
 * No start value is read here: the record notes whether one was given, and the getter runs later.
 */
#include "platform/tween/Tweens.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenPool.h"

namespace engine {
namespace {

using detail::TweenPool;
using detail::TweenRecord;

// Create and Find must agree on the flag, which is false for a tween and true for a sequence. The
// reference into the pool is used only inside this call; callers get the id.
Tween Make(detail::TweenTrack track, float seconds, bool fromGiven) {
    const TweenId id = TweenPool::Get().Create(false);
    TweenRecord& r = *TweenPool::Get().Find(id, false);
    r.track = std::move(track);
    r.duration = seconds;
    r.fromGiven = fromGiven;
    return Tween(id);
}

// An empty std::function tests false. Catching that here matters because calling one later would
// throw std::bad_function_call in the middle of playback.
template <typename Get, typename Set>
bool Usable(const Get& get, const Set& set, const char* kind) {
    if (get && set) return true;
    Log::Error(std::string("Tween: a ") + kind + " tween needs a getter and a setter; none made");
    return false;
}

template <typename T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T to, float seconds, const char* kind) {
    if (!Usable(get, set, kind)) return {};
    // T{} only fills the `from` slot. With fromGiven false, CaptureStart overwrites it with what
    // the getter returns.
    return Make(detail::ValueTrack<T>{std::move(get), std::move(set), T{}, to}, seconds, false);
}

// Returns a reference into the caller's vector, so one helper serves both to read a component and
// to write it. Any axis other than X or Y selects z.
float& AxisOf(Vector3& v, Axis axis) { return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z; }

// The shortcuts' lambdas hold a bare Transform pointer, which does not keep the object alive, so a
// new shortcut must pass its tween through here too.
Tween TiedTo(Transform& transform, Tween tween) { return tween.TieTo(Ref<SceneObject>(transform.Object())); }

}  // namespace

void Tweens::SetCapacity(int tweens, int sequences) {
    // Checked before the casts below, since a negative int converted to std::size_t becomes a huge
    // count.
    if (tweens < 0 || sequences < 0) {
        Log::Error("Tween: capacity cannot be negative; nothing reserved");
        return;
    }
    TweenPool::Get().Reserve(static_cast<std::size_t>(tweens), static_cast<std::size_t>(sequences));
}

std::size_t Tweens::AliveCount() { return TweenPool::Get().AliveCount(); }

void Tweens::DiscardAll() { TweenPool::Get().DiscardAll(); }

Tween Tweens::Float(std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
    return MakeValue(std::move(get), std::move(set), to, seconds, "float");
}

Tween Tweens::Vector(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float seconds) {
    return MakeValue(std::move(get), std::move(set), to, seconds, "vector");
}

Tween Tweens::Colour(std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds) {
    return MakeValue(std::move(get), std::move(set), to, seconds, "colour");
}

Tween Tweens::Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float seconds) {
    if (!Usable(get, set, "fade")) return {};
    // The 0 is a placeholder for the start alpha, which CaptureStart takes from the getter's
    // colour.
    return Make(detail::AlphaTrack{std::move(get), std::move(set), 0, alpha}, seconds, false);
}

Tween Tweens::Rotation(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion to,
                       float seconds) {
    return MakeValue(std::move(get), std::move(set), to, seconds, "rotation");
}

Tween Tweens::Spin(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Vector3 degrees,
                   float seconds) {
    if (!Usable(get, set, "spin")) return {};
    // The end is kept as degrees, because a quaternion cannot tell a full turn from none.
    return Make(detail::SpinTrack{std::move(get), std::move(set), {}, degrees}, seconds, false);
}

Tween Tweens::Volume(std::function<void(float)> set, float from, float to, float seconds) {
    if (!set) {
        Log::Error("Tween: a volume tween needs a setter; none made");
        return {};
    }
    // With no getter, fromGiven has to be true: it is what stops CaptureStart from calling the
    // empty function.
    return Make(detail::ValueTrack<float>{nullptr, std::move(set), from, to}, seconds, true);
}

Tween Tweens::Move(Transform& transform, Vector3 to, float seconds, TransformSpace space) {
    Transform* t = &transform;
    // The space is settled once for both lambdas. A getter and setter from different spaces would
    // start the move at coordinates that mean another place.
    if (space == TransformSpace::Local) {
        return TiedTo(transform, Vector([t] { return t->LocalPosition(); },
                                        [t](Vector3 p) { t->SetLocalPosition(p); }, to, seconds));
    }
    return TiedTo(transform, Vector([t] { return t->Position(); }, [t](Vector3 p) { t->SetPosition(p); }, to, seconds));
}

Tween Tweens::MoveAxis(Transform& transform, Axis axis, float to, float seconds, TransformSpace space) {
    Transform* t = &transform;
    if (space == TransformSpace::Local) {
        return TiedTo(transform, Float(
                                     [t, axis] {
                                         Vector3 p = t->LocalPosition();
                                         return AxisOf(p, axis);
                                     },
                                     [t, axis](float v) {
                                         // The whole position is read again on each write and one
                                         // component replaced. With the object at (1, 2, 3),
                                         // writing 5 on Y sets (1, 5, 3), so tweens on different
                                         // axes can run together without undoing each other.
                                         Vector3 p = t->LocalPosition();
                                         AxisOf(p, axis) = v;
                                         t->SetLocalPosition(p);
                                     },
                                     to, seconds));
    }
    return TiedTo(transform, Float(
                                 [t, axis] {
                                     Vector3 p = t->Position();
                                     return AxisOf(p, axis);
                                 },
                                 [t, axis](float v) {
                                     Vector3 p = t->Position();
                                     AxisOf(p, axis) = v;
                                     t->SetPosition(p);
                                 },
                                 to, seconds));
}

Tween Tweens::Scale(Transform& transform, Vector3 to, float seconds) {
    Transform* t = &transform;
    return TiedTo(transform,
                  Vector([t] { return t->LocalScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, to, seconds));
}

Tween Tweens::Scale(Transform& transform, float uniform, float seconds) {
    return Scale(transform, Vector3{uniform, uniform, uniform}, seconds);
}

Tween Tweens::ScaleAxis(Transform& transform, Axis axis, float to, float seconds) {
    Transform* t = &transform;
    return TiedTo(transform, Float(
                                 [t, axis] {
                                     Vector3 s = t->LocalScale();
                                     return AxisOf(s, axis);
                                 },
                                 [t, axis](float v) {
                                     // Reads the current scale first, as MoveAxis does with the
                                     // position, so the other two components keep whatever was
                                     // last set.
                                     Vector3 s = t->LocalScale();
                                     AxisOf(s, axis) = v;
                                     t->SetLocalScale(s);
                                 },
                                 to, seconds));
}

namespace {

// Must branch on the space exactly as RotationSetter does, so that the start rotation and the
// written ones share a frame.
std::function<Quaternion()> RotationGetter(Transform* t, TransformSpace space) {
    if (space == TransformSpace::Local) return [t] { return t->LocalRotation(); };
    return [t] { return t->Rotation(); };
}

std::function<void(Quaternion)> RotationSetter(Transform* t, TransformSpace space) {
    if (space == TransformSpace::Local) return [t](Quaternion q) { t->SetLocalRotation(q); };
    return [t](Quaternion q) { t->SetRotation(q); };
}

}  // namespace

Tween Tweens::RotateTo(Transform& transform, Quaternion to, float seconds, TransformSpace space) {
    return TiedTo(transform,
                  Rotation(RotationGetter(&transform, space), RotationSetter(&transform, space), to, seconds));
}

// Going through a quaternion drops whole turns: 370 degrees about one axis ends at the same
// rotation as 10. RotateBy keeps the degrees and so makes the full turn.
Tween Tweens::RotateTo(Transform& transform, Vector3 eulerDegrees, float seconds, TransformSpace space) {
    return RotateTo(transform, Quaternion::Euler(eulerDegrees), seconds, space);
}

Tween Tweens::RotateBy(Transform& transform, Vector3 eulerDegrees, float seconds, TransformSpace space) {
    return TiedTo(transform,
                  Spin(RotationGetter(&transform, space), RotationSetter(&transform, space), eulerDegrees, seconds));
}

// Sequences come from the same pool as tweens, told apart by the flag, and start here without a
// track or duration.
TweenSequence Tweens::Sequence() { return TweenSequence(TweenPool::Get().Create(true)); }

}  // namespace engine
