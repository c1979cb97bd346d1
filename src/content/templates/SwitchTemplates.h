#pragma once

namespace content {

// The ice switch channel's pieces: "Ice" (a 1 × 1 × 1 solid block centred on its placement and
// scaled by it, like "Ground") and "Ice Switch" (a 1 × 1 trigger centred on its placement, on
// the layer "Trigger", so only the heroine flips it).
void RegisterSwitchTemplates();

}  // namespace content
