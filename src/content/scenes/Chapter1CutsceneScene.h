#pragma once

namespace content {

// "Chapter1 Cutscene": the first memory, a lantern festival, then chapter 2.
void RegisterChapter1CutsceneScene();

inline constexpr const char* kChapter1CutsceneScene = "Chapter1 Cutscene";

}  // namespace content
