#pragma once

namespace content {

// "Outro", the playable epilogue: she runs home through the birch forest ("Main Background")
// as the rain stops, and a rose blooms by the door; then the title.
void RegisterOutroScene();

inline constexpr const char* kOutroScene = "Outro";

}  // namespace content
