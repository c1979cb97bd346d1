#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stage/StageDataJson.h"

namespace levelc {

// A chapter list ("chapter.txt"): `chapter N`, then `level NAME` per level in play order. Names
// are letters, digits, spaces, '_' and '-', so a name is always a file in the list's folder.
// Throws SourceError.
[[nodiscard]] stage::StageDataContainerFile ParseChapterList(const std::string& text);

}  // namespace levelc
