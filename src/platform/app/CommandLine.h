#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A level named on the command line as "C-L": both numbers as typed, from 1.
struct LevelNumber {
    int chapter = 0;
    int level = 0;
    bool operator==(const LevelNumber&) const = default;
};

// A window or picture size in pixels, "WxH" on the command line.
struct PixelSize {
    static constexpr int kMinSide = 320;  // as small as a window may be
    static constexpr int kMaxSide = 8192;  // as large as every graphics card draws

    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// What the player or a script asked for on the command line.
struct LaunchOptions {
    bool headless = false;
    bool mute = false;
    std::optional<PixelSize> size;  // the window's, or the offscreen picture's
    bool touch = false;             // behave as on a touch device
    std::optional<long long> frames;  // run this many frames, then quit
    std::optional<std::filesystem::path> saveDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::filesystem::path> screenshot;  // a PNG of the last frame; needs frames
    std::optional<std::string> input;                  // a replay script, as text
    std::optional<std::filesystem::path> inputFile;     // the same, from a file
    std::optional<std::filesystem::path> record;        // where the player's presses are written
    // The game's own choices, parsed here as plain values; the game checks them against its data.
    std::optional<LevelNumber> level;                   // start this level instead of the first
    std::optional<std::filesystem::path> levelFile;     // play this level file in the first's place
    bool untilClear = false;                            // quit when the level is cleared
    std::optional<long long> maxFrames;                 // with untilClear: give up after this many
    std::optional<std::string> trace;                   // a path, or "-" for standard output
    std::optional<std::string> scene;                   // start this scene by its name
    std::optional<std::filesystem::path> soundLog;      // one line per clip started
    std::optional<std::filesystem::path> flashLog;      // mean luminance of each drawn frame
    bool reduceFlashing = false;                        // turn the setting on for this run and after
    bool reduceMotion = false;                          // the same for shakes and rolls
    std::optional<int> assistSpeed;                     // game speed in percent, for this run only
    bool assistAirJump = false;                         // one more jump in the air, for this run only
    std::optional<int> fromCheckpoint;                  // start as if this checkpoint (from 1) were lit
    std::vector<int> keysTaken;                         // keys (from 1) taken before it, ascending
    bool help = false;
    bool version = false;
};

struct ParsedCommandLine {
    LaunchOptions options;
    std::string error;  // empty when the command line was understood
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
// Frames an --until-clear run gives the level when no --max-frames is given: ten minutes.
inline constexpr long long kDefaultMaxFrames = 36000;
std::string UsageText();

}  // namespace engine
