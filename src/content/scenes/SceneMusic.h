#pragma once

#include <string>

#include "sound/BGMChanger.h"

namespace stage {
class StageManager;
}

namespace content {

// A scene's music: an object "Scene Music" whose changer starts `music` (a clip name, such as
// "music_title_loop") as the scene's first frame begins, with `ambience` (a clip name, or
// empty for none) looping on a source of the scene. A scene builder calls it once. A clip that
// is not in the asset folders is logged once and the music goes on as it was.
BGMChanger& SceneMusic(const std::string& music, const std::string& ambience = {},
                       ChangeTiming timing = ChangeTiming::OnFirstFrame);

// The level's music, ambience and backdrop reverb, chosen by chapter whenever a level has
// loaded: "music_chapter<n>_loop", "ambience_chapter<n>_loop" and the chapter's reverb (the
// caves of chapter 2 echo).
void LevelSound(stage::StageManager& manager);

}  // namespace content
