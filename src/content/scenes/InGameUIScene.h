#pragma once

namespace content {

// "InGameUI": the chapter title pop-up, the key counter, the level line and the pause button
// over a level.
void RegisterInGameUIScene();

}  // namespace content
