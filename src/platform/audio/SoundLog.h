#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A record of every clip started, one line each: "<frame>\t<clip>\t<source object>". It sees
// the null mixer's starts too, so a headless run tells what would have been heard.
class SoundLog {
public:
    // Empty on success, else what went wrong; "-" writes to standard output.
    static std::string Open(const std::filesystem::path& path);
    static void Close();
    [[nodiscard]] static bool IsOpen();
    static void Record(std::string_view clip, std::string_view source);
};

}  // namespace engine
