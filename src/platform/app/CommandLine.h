#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the player or a script asked for on the command line.
struct LaunchOptions {
    bool headless = false;
    bool mute = false;
    std::optional<long long> frames;  // run this many frames, then quit
    std::optional<std::filesystem::path> saveDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::filesystem::path> screenshot;  // a PNG of the last frame; needs frames
    std::optional<std::string> input;                  // a replay script, as text
    std::optional<std::filesystem::path> inputFile;     // the same, from a file
    std::optional<std::filesystem::path> record;        // where the player's presses are written
    bool help = false;
    bool version = false;
};

struct ParsedCommandLine {
    LaunchOptions options;
    std::string error;  // empty when the command line was understood
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace engine
