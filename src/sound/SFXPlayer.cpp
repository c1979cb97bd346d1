/*
 * Plays one-shot sounds from a list of bundles that share one sound source. Creation settles that
 * source and hands it to the bundles already listed, while a bundle added later takes it from the
 * player as it is made. Playing by key or by index ends in the same private step, which lets the
 * bundle pick its clip and set the pitch, then records the key and the count.
 */
#include "sound/SFXPlayer.h"

#include "core/GameManager.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"
#include "sound/MixerRouting.h"

void SFXBundle::Play() {
    std::shared_ptr<engine::AudioClip> chosen = clip;
    if (useMultipleClips) {
        if (multipleClips.empty()) return;
        chosen = multipleClips[static_cast<std::size_t>(engine::Random::RangeInt(0, static_cast<int>(multipleClips.size())))];
    }
    // Catches both a single clip that was never set and a null entry drawn from the list.
    if (!chosen) return;
    if (engine::SoundSource* target = GetTargetSource()) target->PlayOnce(std::move(chosen));
}

engine::SoundSource* SFXBundle::GetTargetSource() const {
    engine::SoundSource* target = nullptr;
    if (useStaticSource) {
        if (GameManager* manager = GameManager::Instance()) target = manager->StaticSFXSource();
    } else {
        target = AudioSource.Get();
    }
    // Pitch belongs to the source, not to the sound, so bundles sharing a source overwrite each
    // other's value and each play has to set it again.
    if (target) target->SetPitch(GetPitch());
    return target;
}

float SFXBundle::GetPitch() const {
    return useRandomPitch ? engine::Random::Range(pitchRange.x, pitchRange.y) : pitchOverride;
}

void SFXPlayer::OnCreate() {
    engine::SoundSource* source = audioSourceOverride.Get();
    if (!source) source = Object().Find<engine::SoundSource>();
    audioSource_ = engine::Ref<engine::SoundSource>(source);
    if (source) sound::RouteToEffects(*source);
    for (SFXBundle& bundle : sfxBundles) bundle.AudioSource = audioSource_;
}

void SFXPlayer::AddToBundle(std::string key, std::shared_ptr<engine::AudioClip> clip) {
    if (!clip) return;
    for (SFXBundle& b : sfxBundles) {
        if (b.key != key) continue;
        if (!b.useMultipleClips) {
            b.useMultipleClips = true;
            // The clip the bundle had becomes the first entry of the draw. Adding a, b and c under
            // one key gives a bundle with clip a, then the list a, b, then a, b, c.
            b.multipleClips.push_back(std::move(b.clip));
        }
        b.multipleClips.push_back(std::move(clip));
        return;
    }
    SFXBundle bundle;
    bundle.AudioSource = audioSource_;
    bundle.key = std::move(key);
    bundle.clip = std::move(clip);
    sfxBundles.push_back(std::move(bundle));
}

void SFXPlayer::PlayByKey(std::string_view key) {
    for (SFXBundle& b : sfxBundles) {
        if (b.key == key) {
            Play(b);
            return;
        }
    }
}

void SFXPlayer::PlayByIndex(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < sfxBundles.size()) Play(sfxBundles[static_cast<std::size_t>(index)]);
}

void SFXPlayer::Play(SFXBundle& bundle) {
    bundle.Play();
    // Key and count change whether or not the bundle found a clip and a source.
    lastPlayed_ = bundle.key;
    ++plays_;
}
