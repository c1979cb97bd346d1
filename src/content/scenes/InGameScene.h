#pragma once

namespace content {

// The "InGame" scene: the stage manager with its camera rig, screen effects and cutscene
// player; the level itself comes from the level data the manager loads.
void RegisterInGameScene();

}  // namespace content
