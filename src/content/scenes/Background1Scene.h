#pragma once

namespace content {

// "Background1", the backdrop behind the intro's pictures: the ruins at dusk seen from one
// place, a sky with a low sun, hazy hills, far colonnades and drifting fireflies.
void RegisterBackground1Scene();

inline constexpr const char* kBackground1Scene = "Background1";

}  // namespace content
