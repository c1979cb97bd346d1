#pragma once

namespace content {

// "Map Rotator Left 90", "Map Rotator Right 90", "Map Rotator Left 180", "Map Rotator Right 180":
// a 1 × 1 trigger centred on its placement on the layer "Trigger", so only the heroine sets it
// off; a brass-rimmed clock face of dark wood whose moonlit hands lean the way the level turns.
void RegisterRotatorTemplates();

}  // namespace content
