#pragma once

#include <cstddef>
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

class Transform;

enum class TransformSpace { World, Local };
enum class Axis { X, Y, Z };

// Makes tweens. Each starts running at once on the game-time frame clock with the default
// ease, one leg, no delay, and is discarded when done unless kept. The getter is read when the
// tween starts (after its delay). A getter/setter tween reaching into an object should be tied
// to it (TieTo); the transform shortcuts tie themselves.
class Tweens {
public:
    // Room for this many tweens and sequences, made up front so later play allocates nothing.
    static void SetCapacity(int tweens, int sequences);
    [[nodiscard]] static std::size_t AliveCount();
    static void DiscardAll();

    static Tween Float(std::function<float()> get, std::function<void(float)> set, float to, float seconds);
    static Tween Vector(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                        float seconds);
    static Tween Colour(std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds);
    // The alpha alone, through the colour's getter and setter.
    static Tween Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float seconds);
    // The shortest way to the target rotation.
    static Tween Rotation(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion to,
                          float seconds);
    // Turns by Euler degrees from the start rotation about its own axes; may exceed a full turn.
    static Tween Spin(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Vector3 degrees,
                      float seconds);
    // Audio has no getter to read: the fade runs from `from`.
    static Tween Volume(std::function<void(float)> set, float from, float to, float seconds);

    static Tween Move(Transform& transform, Vector3 to, float seconds, TransformSpace space = TransformSpace::World);
    static Tween MoveAxis(Transform& transform, Axis axis, float to, float seconds, TransformSpace space = TransformSpace::World);
    // Scale is always local.
    static Tween Scale(Transform& transform, Vector3 to, float seconds);
    static Tween Scale(Transform& transform, float uniform, float seconds);
    static Tween ScaleAxis(Transform& transform, Axis axis, float to, float seconds);
    static Tween RotateTo(Transform& transform, Quaternion to, float seconds, TransformSpace space = TransformSpace::World);
    static Tween RotateTo(Transform& transform, Vector3 eulerDegrees, float seconds, TransformSpace space = TransformSpace::World);
    static Tween RotateBy(Transform& transform, Vector3 eulerDegrees, float seconds, TransformSpace space = TransformSpace::World);

    static TweenSequence Sequence();
};

}  // namespace engine
