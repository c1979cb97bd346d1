#pragma once

namespace content {

// The game's collision matrix: level objects' trigger volumes (layer "Trigger") meet only the
// character (layer "Player"), so no other body can take a key, light a checkpoint or die.
void ConfigureCollisionLayers();

}  // namespace content
