#pragma once

namespace content {

// "Portal": a 1 × 1 trigger centred on its placement on the layer "Trigger", so only the heroine
// goes through; a cave-crystal ring with a shimmer while open and a flash as she passes.
void RegisterPortalTemplates();

}  // namespace content
