#pragma once

namespace content {

// Chapter 3's small pieces, in the grey birch forest's palette: "Expanding Block" (a button
// and a block that is, at full size, a 1 × 1 × 1 box centred on its placement and scaled by
// it, like "Ground"), "One Way Gate" (a barrier of that box that lets her through from the
// left) and "Random Sprite" (undergrowth standing on its placement).
void RegisterForestPieceTemplates();

}  // namespace content
