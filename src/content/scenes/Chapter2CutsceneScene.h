#pragma once

namespace content {

// "Chapter2 Cutscene": the second memory, her brother's voice in an echoing cave, then
// chapter 3.
void RegisterChapter2CutsceneScene();

inline constexpr const char* kChapter2CutsceneScene = "Chapter2 Cutscene";

}  // namespace content
