#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace synth {

inline constexpr float kTwoPi = 6.28318530717958647692f;

// White noise from a hash of the sample index: the same index always gives the same value,
// which is what makes noise in loops repeat seamlessly.
inline float HashNoise(std::uint64_t index, unsigned seed) {
    std::uint64_t z = index * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(seed) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

// Softens the jump of a saw or square edge so the tones do not alias into grit.
inline float PolyBlep(float phase, float step) {
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const float t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

// Paul Kellet's economy pink filter over white noise.
struct PinkFilter {
    float b0 = 0, b1 = 0, b2 = 0;
    float Next(float white) {
        b0 = 0.99765f * b0 + white * 0.0990460f;
        b1 = 0.96300f * b1 + white * 0.2965164f;
        b2 = 0.57000f * b2 + white * 1.0526913f;
        return (b0 + b1 + b2 + white * 0.1848f) * 0.25f;
    }
};

enum class BiquadKind { LowPass, HighPass, BandPass };

// The cookbook biquad, transposed direct form II.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1 = 0, z2 = 0;

    void Set(BiquadKind kind, float cutoff, float q, float rate) {
        cutoff = std::fmin(std::fmax(cutoff, 20.0f), rate * 0.45f);
        const float w = kTwoPi * cutoff / rate;
        const float cw = std::cos(w), alpha = std::sin(w) / (2 * std::fmax(q, 0.1f));
        const float a0 = 1 + alpha;
        switch (kind) {
        case BiquadKind::LowPass:
            b0 = (1 - cw) / 2 / a0, b1 = (1 - cw) / a0, b2 = b0;
            break;
        case BiquadKind::HighPass:
            b0 = (1 + cw) / 2 / a0, b1 = -(1 + cw) / a0, b2 = b0;
            break;
        case BiquadKind::BandPass:
            b0 = alpha / a0, b1 = 0, b2 = -alpha / a0;
            break;
        }
        a1 = -2 * cw / a0;
        a2 = (1 - alpha) / a0;
    }

    float Next(float x) {
        const float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// sin(2π·phase) for a phase in [0, 1), from a table: the oscillators' hot path.
inline float SineOfPhase(float phase) {
    constexpr int kSize = 4096;
    static const auto table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i) t[static_cast<std::size_t>(i)] = std::sin(kTwoPi * static_cast<float>(i) / kSize);
        return t;
    }();
    const float at = phase * kSize;
    const auto index = std::min(static_cast<std::size_t>(at), static_cast<std::size_t>(kSize - 1));
    const float frac = at - static_cast<float>(index);
    return table[index] + (table[index + 1] - table[index]) * frac;
}

inline float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }
inline float MidiToHertz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

}  // namespace synth
