#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/SampleStream.h"

namespace engine {

// Reads RIFF/WAVE files: PCM of 8, 16, 24 or 32 bits and 32-bit float, any channel count.
// Null with `error` set when the file is missing, truncated or of another kind.
std::unique_ptr<SampleStream> OpenWavStream(const std::filesystem::path& file, std::string& error);

}  // namespace engine
