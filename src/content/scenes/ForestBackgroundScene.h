#pragma once

namespace content {

// "Grey Birch Forest", the backdrop of chapter 3's levels, loaded on top of the level: a grey-green
// sky that follows the camera, three rows of white birches fading into the mist with fog between
// them, and rain with a few falling leaves carried with the camera.
void RegisterForestBackgroundScene();

inline constexpr const char* kForestBackgroundScene = "Grey Birch Forest";

}  // namespace content
