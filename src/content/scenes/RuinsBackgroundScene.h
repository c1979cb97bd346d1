#pragma once

namespace content {

// "Ruins Background", the backdrop of chapter 1's levels, loaded on top of the level: a dusk
// sky that follows the camera with a low sun, distant hills, two rows of ruins at growing
// depth with fog between them, and drifting fireflies.
void RegisterRuinsBackgroundScene();

inline constexpr const char* kRuinsBackgroundScene = "Ruins Background";

}  // namespace content
