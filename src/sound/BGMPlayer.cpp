#include "sound/BGMPlayer.h"

#include <algorithm>

#include "core/UUtil.h"
#include "platform/core/ResetRegistry.h"
#include "platform/scene/SceneObject.h"
#include "sound/MixerRouting.h"

std::vector<std::function<void()>> BGMPlayer::T_OnBGMPlayed;

namespace {
const bool kRegistered = engine::ResetRegistry::Register("BGMPlayer.T_OnBGMPlayed", [] { BGMPlayer::T_OnBGMPlayed.clear(); });
}  // namespace

void BGMPlayer::OnCreate() {
    Singleton::OnCreate();
    engine::SoundSource* source = Object().Find<engine::SoundSource>();
    if (!source) {
        source = &Object().Attach<engine::SoundSource>();
        // Music is never coloured by filters or reverb zones.
        source->SetIgnoreOwnFilter(true);
        source->SetIgnoreListenerFilter(true);
        source->SetIgnoreReverbZones(true);
        source->SetLoop(true);
        sound::RouteToMusic(*source);
    }
    _audioSource = engine::Ref<engine::SoundSource>(source);
    if (startFromZero) {
        source->SetVolume(0);
        SetVolume(1, 5, true);
    }
}

void BGMPlayer::SetVolume(float value, float fadeDuration, bool withAmbience) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (engine::SoundSource* music = _audioSource.Get()) _bgmTween.Run(*music, value, fadeDuration);
    if (!withAmbience) return;
    if (engine::SoundSource* ambience = _ambience.Get()) _ambienceTween.Run(*ambience, value, fadeDuration);
}

void BGMPlayer::SetMusic(std::shared_ptr<engine::AudioClip> clip, float fadeDuration) {
    engine::SoundSource* music = _audioSource.Get();
    if (!music || !music->IsPlaying()) {
        InternalProcess(std::move(clip), fadeDuration);
        return;
    }
    SetVolume(0, fadeDuration, true);
    engine::Ref<BGMPlayer> self(*this);
    UUtil::WaitTime(
        fadeDuration,
        [self, clip = std::move(clip), fadeDuration]() mutable {
            if (BGMPlayer* player = self.Get()) player->InternalProcess(std::move(clip), fadeDuration);
        },
        true);
}

void BGMPlayer::InternalProcess(std::shared_ptr<engine::AudioClip> clip, float fadeDuration) {
    if (engine::SoundSource* music = _audioSource.Get()) {
        music->SetVolume(0);
        music->Stop();
        music->SetClip(std::move(clip));
        music->Play();
    }
    SetVolume(1, fadeDuration, true);
    auto callbacks = std::move(T_OnBGMPlayed);
    T_OnBGMPlayed.clear();
    for (auto& callback : callbacks) callback();
}

void BGMPlayer::Stop() {
    if (engine::SoundSource* music = _audioSource.Get()) music->Stop();
}

void BGMPlayer::SetPause(bool value) {
    for (engine::SoundSource* source : {_audioSource.Get(), _ambience.Get()}) {
        if (!source) continue;
        if (value) {
            source->Pause();
        } else {
            source->Resume();
        }
    }
}

void BGMPlayer::StopAmbience() {
    if (engine::SoundSource* ambience = _ambience.Get()) ambience->Stop();
}
