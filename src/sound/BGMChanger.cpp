#include "sound/BGMChanger.h"

#include "platform/core/ResetRegistry.h"
#include "platform/tween/Tweens.h"
#include "sound/BGMPlayer.h"
#include "sound/MixerRouting.h"

bool BGMChanger::IgnoreToBeChanged = false;

namespace {
const bool kRegistered = engine::ResetRegistry::Register("BGMChanger.IgnoreToBeChanged", [] { BGMChanger::IgnoreToBeChanged = false; });
}  // namespace

void BGMChanger::OnCreate() {
    if (auto* source = ambience.Get()) sound::RouteToMusic(*source);
    if (changeTiming == ChangeTiming::OnCreate) Change();
}

void BGMChanger::OnFirstFrame() {
    if (changeTiming == ChangeTiming::OnFirstFrame) Change();
}

void BGMChanger::OnTriggerEnter(engine::Collider&) {
    if (changeTiming == ChangeTiming::TriggerEnter) Change();
}

void BGMChanger::OnDisable() { IgnoreToBeChanged = false; }

void BGMChanger::Change() {
    BGMPlayer* player = BGMPlayer::Instance();
    if (engine::SoundSource* source = ambience.Get()) {
        player->SetAmbience(source);
        source->SetLoop(true);
        source->SetVolume(0);
        source->Play();
        // Scaled game time, apart from the player's own ambience fade.
        engine::Ref<engine::SoundSource> target(*source);
        engine::Tweens::Volume([target](float v) { if (auto* s = target.Get()) s->SetVolume(v); }, 0, 1,
                               ambienceFadeDuration)
            .TieTo(target);
    }
    if (IgnoreToBeChanged) {
        IgnoreToBeChanged = false;
        return;
    }
    if (!_loadedClip) {
        _loadedClip = bgm.Load();
        if (!_loadedClip) return;  // logged; the music goes on
        const engine::SoundSource* music = player->AudioSource();
        if (music && music->Clip() && music->Clip()->Name() == _loadedClip->Name()) return;
        player->SetMusic(_loadedClip, fadeDuration);
        return;
    }
    player->SetMusic(_loadedClip, fadeDuration);
}
