#pragma once

#include <filesystem>
#include <vector>

namespace synth {

// 16-bit PCM with triangular dither; false when the file cannot be written.
bool WriteWav16(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels, int rate);

}  // namespace synth
