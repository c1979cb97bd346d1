#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/SampleStream.h"

namespace engine {

// Ogg Vorbis through stb_vorbis. Null with `error` set when the file cannot be decoded.
std::unique_ptr<SampleStream> OpenOggStream(const std::filesystem::path& file, std::string& error);

}  // namespace engine
