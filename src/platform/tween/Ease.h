#pragma once

#include <cstdint>

namespace engine {

// Easing curves by the game's numeric codes, which presets store and callers pass. Every curve
// maps 0 to 0 and 1 to 1; elastic and back overshoot in between.
//
// The flash family blinks: the value runs to the end, back to the start and to the end again,
// five legs in all, and settles at the end. Flash spaces the legs evenly; FlashIn bunches them
// towards the end (time runs in quadratically), FlashOut towards the start, FlashInOut towards
// both ends.
enum class Ease : std::int32_t {
    Unset = 0,  // the default curve, QuadraticOut
    Linear = 1,
    SineIn, SineOut, SineInOut,
    QuadraticIn, QuadraticOut, QuadraticInOut,
    CubicIn, CubicOut, CubicInOut,
    QuarticIn, QuarticOut, QuarticInOut,
    QuinticIn, QuinticOut, QuinticInOut,
    ExponentialIn, ExponentialOut, ExponentialInOut,
    CircularIn, CircularOut, CircularInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut,
    Flash, FlashIn, FlashOut, FlashInOut,
};

inline constexpr Ease kDefaultEase = Ease::QuadraticOut;
inline constexpr std::int32_t kLastEaseCode = static_cast<std::int32_t>(Ease::FlashInOut);

// An unknown code is logged and reads as the default curve.
Ease EaseFromCode(std::int32_t code);

// The eased progress for a linear progress t in [0, 1].
float Eased(Ease ease, float t);

}  // namespace engine
