#pragma once

namespace content {

// "Chapter3 Cutscene": the third memory, the birch path she walked every morning, then
// chapter 4.
void RegisterChapter3CutsceneScene();

inline constexpr const char* kChapter3CutsceneScene = "Chapter3 Cutscene";

}  // namespace content
