#pragma once

#include <filesystem>
#include <string>

namespace records {

// The level records as a text table, one line per level in order, with a header; a line
// saying there are none when the store holds no record.
[[nodiscard]] std::string RecordTableText();

// Writes the kept run's input script of chapter C's level L to `file`, in the --input-file
// form. False, with `error` saying why, when the level has no kept run or the file cannot be
// written. `note` says how to replay a run made with assists.
bool ExportBest(int chapter, int level, const std::filesystem::path& file, std::string& error, std::string& note);

}  // namespace records
