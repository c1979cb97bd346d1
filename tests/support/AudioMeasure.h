/*
 * Makes test tones, reduces sample buffers to single numbers and writes small WAV files, so that
 * audio tests can compare sound by value. Sine builds mono samples, Rms, Peak and
 * ZeroCrossingHertz each read a span of floats, and WriteWav16 stores floats as 16-bit samples.
 * They share no state, but the rate used to measure a tone must be the one it was made with.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

namespace testsupport {

// The length is cut to whole samples: 0.5 s at 48000 gives 24000.
inline std::vector<float> Sine(float hertz, float seconds, float amplitude = 1, int rate = 48000) {
    std::vector<float> s(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = amplitude * std::sin(2 * 3.14159265358979f * hertz * static_cast<float>(i) / static_cast<float>(rate));
    }
    return s;
}

inline float Rms(std::span<const float> s) {
    if (s.empty()) return 0;
    // Summed in double, so a long buffer of small squares does not lose precision.
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

inline float Peak(std::span<const float> s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

// Frequency of a steady tone from its upward zero crossings.
inline float ZeroCrossingHertz(std::span<const float> s, int rate = 48000) {
    int crossings = 0;
    std::size_t first = 0, last = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    // n crossings enclose n - 1 periods: 11 crossings over 4800 samples at 48000 give 10 * 48000 /
    // 4800 = 100 Hz.
    return static_cast<float>(crossings - 1) * static_cast<float>(rate) / static_cast<float>(last - first);
}

// A 16-bit PCM WAV, the simplest file the reader must take.
inline void WriteWav16(const std::filesystem::path& file, std::span<const float> interleaved, int channels,
                       int rate = 48000) {
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // Samples must lie within -1 to 1, which maps to -32767 to 32767.
    for (float v : interleaved) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
}

}  // namespace testsupport
