#pragma once

#include <string>

#include "levelc/LevelSource.h"
#include "stage/StageData.h"

namespace levelc {

// The level's records: one ObjectData per template in legend order, merged boxes for box
// symbols of equal template and options, the start, magnets, bounds and scene names.
[[nodiscard]] stage::StageData CompileLevel(const LevelSource& source);

// Parses and compiles; throws SourceError.
[[nodiscard]] stage::StageData CompileLevelText(const std::string& text);

}  // namespace levelc
