#pragma once

#include <cstdint>

namespace stage {

// Kept with the level records for authored data that names a theme; nothing reads it yet.
enum class StageTheme : std::int32_t { None = 0, Chapter1 = 1, Chapter2 = 2 };

}  // namespace stage
