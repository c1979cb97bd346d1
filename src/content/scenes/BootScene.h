#pragma once

namespace content {

// The program's first scene, "Boot": the persistent managers and the fader, which must exist
// before any other scene is built.
void RegisterBootScene();

}  // namespace content
