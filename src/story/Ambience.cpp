#include "story/Ambience.h"

#include "platform/scene/SceneManager.h"
#include "sound/BGMPlayer.h"

void SilenceAmbience() {
    // Looked up rather than asked for, so a scene without music does not make a player.
    const BGMPlayer* player = engine::SceneManager::FindFirst<BGMPlayer>();
    if (engine::SoundSource* ambience = player ? player->Ambience() : nullptr) ambience->SetVolume(0);
}
