#pragma once

namespace content {

// "PauseUI": the pause screen over a level, with Resume (also the back key) and Quit.
void RegisterPauseUIScene();

}  // namespace content
