/*
 * Turns linear progress into eased progress, one formula per curve, chosen by the switch in Eased.
 * Most families come as a trio: a curve that starts slowly, its mirror image that ends slowly, and
 * one that joins both at half size around the middle. The functions hold no state. Where a formula
 * only comes near 0 or 1 at its ends, a guard returns the exact value, so a finished tween lands
 * on its target.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace engine {
namespace {

// Penner's constants.
constexpr float kBackOvershoot = 1.70158f;
// About 2.595. The in-out curve squeezes each swing into half the range, so it uses a larger
// factor than the single curves.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = kElasticPeriod * 1.5f;  // the in-out curve has its own, 0.45
constexpr float kFlashLegs = 5;

float Power(float t, int n) {
    float v = 1;
    for (int i = 0; i < n; ++i) v *= t;
    return v;
}

float PowerIn(float t, int n) { return Power(t, n); }
float PowerOut(float t, int n) { return 1 - Power(1 - t, n); }
// The factor 2^(n-1) makes the first half reach 0.5 at the middle, where the second half takes
// over. For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float PowerInOut(float t, int n) {
    return t < 0.5f ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2;
}

// The power alone gives 2^-10, about 0.001, at 0, so a tween would begin with a small jump without
// the guard.
float ExponentialIn(float t) { return t <= 0 ? 0 : std::exp2(10 * t - 10); }
float ExponentialOut(float t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }
float ExponentialInOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

// The floor at 0 keeps rounding, or a t just outside the range, from handing sqrt a negative
// number and giving NaN.
float CircularIn(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float CircularOut(float t) { return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1))); }
float CircularInOut(float t) {
    const float u = 2 * t;
    return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - u * u))) / 2
                    : (std::sqrt(std::max(0.0f, 1 - (u - 2) * (u - 2))) + 1) / 2;
}

// Amplitude 1: the wave is shifted by asin(1) / 2pi of its period, a quarter.
float ElasticWave(float u, float period = kElasticPeriod) { return std::sin((u - period / 4) * 2 * kPi / period); }
float ElasticIn(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return -std::exp2(10 * (t - 1)) * ElasticWave(t - 1);
}
// A wave that dies away around the end value. At t = 0.15 the wave is at its peak of 1 and the
// factor is 2^-1.5, so the result is about 1.354, well past the end.
float ElasticOut(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return std::exp2(-10 * t) * ElasticWave(t) + 1;
}
float ElasticInOut(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // Maps t to -1 to 1, growing before the middle and fading after it. At u = 0 the wave is -1,
    // so both forms give 0.5 and the halves meet.
    const float u = 2 * t - 1;
    const float wave = ElasticWave(u, kElasticInOutPeriod);
    return u < 0 ? -0.5f * std::exp2(10 * u) * wave : 0.5f * std::exp2(-10 * u) * wave + 1;
}

// Negative while t is below about 0.63, where the bracket changes sign: t = 0.5 gives about
// -0.088. Setters therefore receive values outside the start and end.
float BackIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float BackOut(float t) {
    const float u = t - 1;
    return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}
float BackInOut(float t) {
    constexpr float s = kBackInOutOvershoot;
    float u = 2 * t;
    if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
    // Shifts the second half to run from -1 to 0, the range the mirrored formula expects.
    u -= 2;
    return 0.5f * (u * u * ((s + 1) * u + s) + 2);
}

// Four parabolas that meet at 1; k is d squared, so the first gets there at t = 1/d. The later
// ones are centred on 1.5/d, 2.25/d and 2.625/d and dip to 0.75, 0.9375 and 0.984375. For example,
// t = 0.5 falls in the second and gives 0.765625.
float BounceOut(float t) {
    constexpr float k = 7.5625f, d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}
float BounceIn(float t) { return 1 - BounceOut(1 - t); }
float BounceInOut(float t) { return t < 0.5f ? BounceIn(2 * t) / 2 : BounceOut(2 * t - 1) / 2 + 0.5f; }

// Legs alternate towards the end and back; an odd count settles at the end.
float FlashWave(float u) {
    // Beyond 1 a sixth leg would begin and run back down, so the value is held.
    if (u >= 1) return 1;
    // For u = 0.25, x is 1.25: leg 1 is a returning one, a quarter done, so the result is 0.75.
    const float x = std::max(0.0f, u) * kFlashLegs;
    const float leg = std::floor(x);
    const float along = x - leg;
    return static_cast<int>(leg) % 2 == 0 ? along : 1 - along;
}

}  // namespace

// The range check comes before the cast, so the result is a named curve. Code 0 passes as Unset,
// which Eased resolves to the default.
Ease EaseFromCode(std::int32_t code) {
    if (code < 0 || code > kLastEaseCode) {
        Log::Error("Tween: unknown ease code " + std::to_string(code) + "; using the default ease");
        return kDefaultEase;
    }
    return static_cast<Ease>(code);
}

float Eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Unset: return Eased(kDefaultEase, t);
        case Ease::Linear: return t;
        case Ease::SineIn: return 1 - std::cos(t * kPi / 2);
        case Ease::SineOut: return std::sin(t * kPi / 2);
        case Ease::SineInOut: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::QuadraticIn: return PowerIn(t, 2);
        case Ease::QuadraticOut: return PowerOut(t, 2);
        case Ease::QuadraticInOut: return PowerInOut(t, 2);
        case Ease::CubicIn: return PowerIn(t, 3);
        case Ease::CubicOut: return PowerOut(t, 3);
        case Ease::CubicInOut: return PowerInOut(t, 3);
        case Ease::QuarticIn: return PowerIn(t, 4);
        case Ease::QuarticOut: return PowerOut(t, 4);
        case Ease::QuarticInOut: return PowerInOut(t, 4);
        case Ease::QuinticIn: return PowerIn(t, 5);
        case Ease::QuinticOut: return PowerOut(t, 5);
        case Ease::QuinticInOut: return PowerInOut(t, 5);
        case Ease::ExponentialIn: return ExponentialIn(t);
        case Ease::ExponentialOut: return ExponentialOut(t);
        case Ease::ExponentialInOut: return ExponentialInOut(t);
        case Ease::CircularIn: return CircularIn(t);
        case Ease::CircularOut: return CircularOut(t);
        case Ease::CircularInOut: return CircularInOut(t);
        case Ease::ElasticIn: return ElasticIn(t);
        case Ease::ElasticOut: return ElasticOut(t);
        case Ease::ElasticInOut: return ElasticInOut(t);
        case Ease::BackIn: return BackIn(t);
        case Ease::BackOut: return BackOut(t);
        case Ease::BackInOut: return BackInOut(t);
        case Ease::BounceIn: return BounceIn(t);
        case Ease::BounceOut: return BounceOut(t);
        case Ease::BounceInOut: return BounceInOut(t);
        case Ease::Flash: return FlashWave(t);
        // The variants bend time before the wave, not the wave itself. At t = 0.5, FlashIn reads
        // the wave at 0.25 and gives 0.75, while FlashOut reads it at 0.75 and gives 0.25.
        case Ease::FlashIn: return FlashWave(t * t);
        case Ease::FlashOut: return FlashWave(PowerOut(t, 2));
        case Ease::FlashInOut: return FlashWave(PowerInOut(t, 2));
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

}  // namespace engine
