#pragma once

#include <functional>
#include <variant>

#include "platform/core/Math.h"

namespace engine::detail {

// What a tween drives: a value reached through a getter and a setter. The getter is read once,
// when the tween starts, unless the start value was given.
template <typename T>
struct ValueTrack {
    std::function<T()> get;
    std::function<void(T)> set;
    T from{};
    T to{};
};

// The alpha of a colour, so a fade leaves the other channels to whoever else changes them.
struct AlphaTrack {
    std::function<Color()> get;
    std::function<void(Color)> set;
    float from = 0;
    float to = 0;
};

// A turn by Euler degrees from the start rotation; unlike a rotation track it may exceed a
// full turn.
struct SpinTrack {
    std::function<Quaternion()> get;
    std::function<void(Quaternion)> set;
    Quaternion from{};
    Vector3 degrees{};
};

using TweenTrack = std::variant<std::monostate, ValueTrack<float>, ValueTrack<Vector3>, ValueTrack<Color>,
                                ValueTrack<Quaternion>, AlphaTrack, SpinTrack>;

// Reads the start value (unless given) and turns an offset end into an absolute one.
void CaptureStart(TweenTrack& track, bool fromGiven, bool offset);
// Writes the value at eased progress e.
void ApplyProgress(const TweenTrack& track, float e);

}  // namespace engine::detail
