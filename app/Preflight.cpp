/*
 * Turns a bad --assets or --screenshot value into a message before play starts, by probing the
 * disk itself; an option that was not given passes unchecked.
 */
#include "Preflight.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/assets/Assets.h"
#include "stage/StageDataLoading.h"

namespace launch {

std::string CheckAssetsFolder(const engine::LaunchOptions& options) {
    if (!options.assetsDir) return {};
    const std::string named = options.assetsDir->string();
    if (engine::Assets::Root().empty()) return "--assets: " + named + " is not a folder";
    constexpr int kChapters = 4;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        // One chapter's list is enough: a folder with only chapter 3 passes on the third try.
        if (engine::Assets::FileOf(stage::ContainerAddress(chapter))) return {};
    }
    return "--assets: " + named + " holds no game data (no chapter level list such as \"" +
           stage::ContainerAddress(1) + ".json\")";
}

std::string CheckScreenshotPath(const engine::LaunchOptions& options) {
    if (!options.screenshot) return {};
    const std::filesystem::path& file = *options.screenshot;
    std::error_code ec;
    // Asked before the open, since "ab" creates a missing file and a new one would then look old.
    const bool existed = std::filesystem::exists(file, ec);
    // Appending changes nothing in a file that is there; one made for the check goes again.
    std::FILE* probe = std::fopen(file.c_str(), "ab");
    if (!probe) return "--screenshot: cannot write " + file.string();
    std::fclose(probe);
    if (!existed) std::filesystem::remove(file, ec);
    return {};
}

}  // namespace launch
