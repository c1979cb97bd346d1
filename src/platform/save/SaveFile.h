#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/save/Sqlite.h"

namespace engine::save {

inline constexpr const char* kFileName = "save.db";

struct OpenedSave {
    std::unique_ptr<sqlite::Connection> connection;  // always set, on disk or in memory
    bool persistent = false;
    std::string reason;  // why progress cannot be kept, when not persistent
};

// Opens <folder>/save.db with the entries table ready. A file that cannot be read as a save is
// renamed aside (logged) and a fresh one started; when nothing can be written there, the result
// lives in memory, carrying over whatever could still be read.
OpenedSave OpenSaveFile(const std::filesystem::path& folder);

// What <folder>/save.db holds, copied into memory and never written: for a store that must not
// write there (another copy of the game holds the folder). `reason` says why it is not kept.
OpenedSave ReadSaveFile(const std::filesystem::path& folder, std::string reason);

// The time now in UTC as "20250131T235959Z": the date in the names of what is kept aside.
std::string UtcStamp();

}  // namespace engine::save
