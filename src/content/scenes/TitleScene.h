#pragma once

namespace content {

// "Title": the main menu and the stage select over the ruins at dusk, with the view drifting
// slowly and a wisp circling in front of the ruins.
void RegisterTitleScene();

inline constexpr const char* kTitleScene = "Title";

}  // namespace content
