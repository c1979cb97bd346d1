#pragma once

namespace content {

// Chapter 2's moving pieces: "Moving Box" (a 1 × 1 × 1 box centred on its placement and scaled
// by it, like "Ground"), "Cogwheel" (a wheel of diameter 1 scaled by its placement) and "Big
// Cogwheel" (the same at diameter 3). All on the layer "Default", where her probes find them.
void RegisterMovingTemplates();

}  // namespace content
