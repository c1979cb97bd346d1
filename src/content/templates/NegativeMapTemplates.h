#pragma once

namespace content {

// The inverted world's pieces: "Negative Map Mask", "Negative Map Entrance", "Negative Map Exit",
// "Negative Map Block", "Negative Map Dead Zone", "Negative Map Key" and the rotators "Negative
// Map Rotator Left 90", "Negative Map Rotator Right 90" and "Negative Map Rotator 180". Blocks and
// dead zones are 1 × 1 boxes scaled by their placement; touch pieces are 1 × 1 triggers centred on
// theirs. Everything of the inverted world shows only inside the mask, on one material.
void RegisterNegativeMapTemplates();

}  // namespace content
