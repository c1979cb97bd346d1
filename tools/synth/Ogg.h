#pragma once

#include <filesystem>
#include <vector>

namespace synth {

// Ogg Vorbis at a variable bit rate (`quality` 0..1); false when the file cannot be written.
bool WriteOgg(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels, int rate, float quality);

}  // namespace synth
