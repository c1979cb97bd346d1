#pragma once

namespace content {

// The objects that make a level playable: "Key" (centred on its cell), "Exit" and "Checkpoint"
// (standing on their placement, which is at their feet) and "Dead Zone" (a 1 × 1 trigger box
// centred on its placement and scaled by it), and "Key Seeker Hide Zone" (a trigger box sized by
// its options). Their triggers are on the layer "Trigger".
void RegisterStageObjectTemplates();

}  // namespace content
