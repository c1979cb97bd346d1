#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Where the player's progress and settings live. First match wins: the `--save-dir` override,
// WISPRUN_SAVE_DIR, $XDG_DATA_HOME/wisprun, $HOME/.local/share/wisprun.
class DataFolder {
public:
    // The folder by precedence, without touching the disk; empty when nothing names one.
    static std::filesystem::path Locate(const std::optional<std::filesystem::path>& override);
    // Locate, then create the folder if missing. Failures are logged, not thrown: the path is
    // still returned so the save store can report why it cannot write there.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& override);

    // The folder the game chose at start-up; empty until SetCurrent is called.
    static const std::filesystem::path& Current();
    static void SetCurrent(std::filesystem::path folder);
};

}  // namespace engine
