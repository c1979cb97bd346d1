/*
 * Writes interleaved float samples as a 16-bit PCM WAV, header first and then the samples in one
 * forward pass, since the sizes are known from the sample count.
 */
#include "Wav.h"

#include <cmath>
#include <cstdint>
#include <fstream>

#include "Dsp.h"

namespace synth {

bool WriteWav16(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels, int rate) {
    std::ofstream out(file, std::ios::binary);
    // Bytes go out lowest first by shifting, so the file is little-endian, as RIFF requires, on
    // any host.
    const auto u32 = [&](std::uint32_t v) {
        const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        out.write(reinterpret_cast<const char*>(b), 4);
    };
    const auto u16 = [&](std::uint16_t v) {
        const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        out.write(reinterpret_cast<const char*>(b), 2);
    };
    const auto bytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    out.write("RIFF", 4);
    // Counts all that follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
    // then the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: 48000 Hz stereo gives 192000.
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::size_t i = 0; i < interleaved.size(); ++i) {
        // Silence stays exact zero so the ends of a clip are truly quiet.
        const float x = interleaved[i];
        const float dither = x == 0 ? 0 : (HashNoise(i, 7) + HashNoise(i, 11)) * 0.5f;
        const long v = std::lround(std::fmax(-1.0f, std::fmin(1.0f, x)) * 32767.0f + dither);
        // Clamped again after dither: a full-scale sample already sits at 32767, and rounding up
        // to 32768 would wrap to -32768 in the cast.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::max(-32767L, std::min(32767L, v)))));
    }
    // Stream errors stick, so this one check also covers a failed open.
    return static_cast<bool>(out);
}

}  // namespace synth
