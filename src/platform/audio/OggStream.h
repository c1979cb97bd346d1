#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/SampleStream.h"

namespace engine {

// Ogg Vorbis through stb_vorbis. Null with `error` set when the file cannot be decoded.
std::unique_ptr<SampleStream> OpenOggStream(const std::filesystem::path& file, std::string& error);
// What the null mixer needs of an Ogg Vorbis file, read without opening a decoder: its channels
// and rate from the identification header, its length from the last page. It decodes nothing.
std::unique_ptr<SampleStream> OpenOggFacts(const std::filesystem::path& file, std::string& error);

}  // namespace engine
