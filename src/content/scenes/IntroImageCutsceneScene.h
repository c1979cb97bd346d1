#pragma once

namespace content {

// "Intro Image Cutscene": three captioned pictures (the ruins, the wisp, the first firefly) over
// the "Background1" backdrop, then chapter 1's first level.
void RegisterIntroImageCutsceneScene();

inline constexpr const char* kIntroImageCutsceneScene = "Intro Image Cutscene";

}  // namespace content
