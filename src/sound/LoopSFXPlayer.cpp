#include "sound/LoopSFXPlayer.h"

#include "platform/audio/SoundSource.h"
#include "platform/scene/SceneObject.h"

void LoopSFXPlayer::Play() {
    nowPlaying_ = true;
    auto* source = Object().Find<engine::SoundSource>();
    if (!source || !loop) return;
    source->SetClip(loop);
    source->SetLoop(true);
    source->SetVolume(volumeOverride);
    source->Play();
}

void LoopSFXPlayer::Stop(bool withOutro) {
    if (!nowPlaying_) return;
    nowPlaying_ = false;
    auto* source = Object().Find<engine::SoundSource>();
    if (!source) return;
    source->Stop();
    if (withOutro && outro) source->PlayOnce(outro, volumeOverride);
}
