#pragma once

namespace content {

// "Blue Echo Cave", the backdrop of chapter 2's levels, loaded on top of the level: a deep
// blue cavern that follows the camera, far walls and a middle row of rock hung with
// stalactites and studded with cyan crystals, a thin waterfall, mist, falling drips and a dark
// near row of rock.
void RegisterCaveBackgroundScene();

inline constexpr const char* kCaveBackgroundScene = "Blue Echo Cave";

}  // namespace content
