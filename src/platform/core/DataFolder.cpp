/*
 * Picks the folder for the game's data and holds the one chosen. Locate works out a path from the
 * override and the environment, Resolve adds the disk work, and Current and SetCurrent read and
 * write one static path. Resolve does not store its result, so the caller has to hand it to
 * SetCurrent.
 */
#include "platform/core/DataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"

namespace engine {
namespace {

constexpr const char* kAppFolder = "wisprun";

// An empty variable counts as unset, as the XDG base directory rules ask.
std::optional<std::filesystem::path> FromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

// Built on the first call, so static initialisers in other files can use it whatever order they
// run in.
std::filesystem::path& CurrentFolder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::filesystem::path DataFolder::Locate(const std::optional<std::filesystem::path>& override) {
    // An empty override counts as not given and falls through to the environment.
    if (override && !override->empty()) return *override;
    // Taken as it stands, relative or not, with no app folder added.
    if (auto dir = FromEnv("WISPRUN_SAVE_DIR")) return *dir;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = FromEnv("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / kAppFolder;
    if (auto home = FromEnv("HOME")) return *home / ".local" / "share" / kAppFolder;
    return {};
}

std::filesystem::path DataFolder::Resolve(const std::optional<std::filesystem::path>& override) {
    std::filesystem::path folder = Locate(override);
    if (folder.empty()) {
        Log::Error("No data folder: pass --save-dir or set WISPRUN_SAVE_DIR, XDG_DATA_HOME or HOME");
        return folder;
    }
    // The error-code overloads report a filesystem failure here, where it is logged, instead of
    // throwing.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("Data folder " + folder.string() + " cannot be created: " + ec.message());
    } else if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error("Data folder " + folder.string() + " exists but is not a folder");
    }
    return folder;
}

const std::filesystem::path& DataFolder::Current() { return CurrentFolder(); }

void DataFolder::SetCurrent(std::filesystem::path folder) { CurrentFolder() = std::move(folder); }

namespace {
const bool kRegistered = ResetRegistry::Register("DataFolder", [] { CurrentFolder().clear(); });
}  // namespace

}  // namespace engine
