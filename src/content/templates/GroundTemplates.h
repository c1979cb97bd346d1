#pragma once

namespace content {

// The solid ground pieces by surface ("Ground", "Ground Grass", … "Ground Water") and the
// trigger ground: boxes of 1 × 1 × 1 units centred on their placement and scaled by it.
void RegisterGroundTemplates();

}  // namespace content
