#pragma once

namespace content {

// "Chapter4 Cutscene", the ending: at the top of the clock tower the chains break, the clock
// moves again and she wakes; then the playable outro.
void RegisterChapter4CutsceneScene();

inline constexpr const char* kChapter4CutsceneScene = "Chapter4 Cutscene";

}  // namespace content
