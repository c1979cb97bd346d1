#pragma once

namespace content {

// Registers every scene and template the game ships with.
void RegisterContent();

// The scene the game starts in.
inline constexpr const char* kFirstScene = "Boot";

}  // namespace content
