#pragma once

namespace content {

// Registers every scene and template the game ships with, and the render pipeline's features.
void RegisterContent();

// The scene the game starts in.
inline constexpr const char* kFirstScene = "Boot";

}  // namespace content
