#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// One named sound: a clip (or one drawn from several) and its pitch, played once.
struct SFXBundle {
    engine::Ref<engine::SoundSource> AudioSource;  // written by the owning player at its creation
    std::string key;
    bool useMultipleClips = false;
    std::shared_ptr<engine::AudioClip> clip;
    std::vector<std::shared_ptr<engine::AudioClip>> multipleClips;
    bool useStaticSource = false;  // the game manager's source, for sounds tied to no place
    bool useRandomPitch = false;
    float pitchOverride = 1;
    engine::Vector2 pitchRange{1, 1};  // minimum, maximum

    // Nothing when there is no clip or no source.
    void Play();
    // The source this bundle plays on, its pitch set for this play (it stays there).
    engine::SoundSource* GetTargetSource() const;
    [[nodiscard]] float GetPitch() const;
};

// Plays one-shot sounds from bundles chosen by index or key (surface tags for footsteps), on
// the sound source of its object unless one is given.
class SFXPlayer : public engine::Component {
public:
    engine::Ref<engine::SoundSource> audioSourceOverride;
    std::vector<SFXBundle> sfxBundles;

    // A builder's shortcut: the first clip makes a bundle with that key, later ones turn it into
    // a draw among them. A null clip (one that failed to load) is left out.
    void AddToBundle(std::string key, std::shared_ptr<engine::AudioClip> clip);
    // The first bundle with that key; none plays nothing.
    void PlayByKey(std::string_view key);
    // Out of range plays nothing.
    void PlayByIndex(int index);

    [[nodiscard]] engine::SoundSource* AudioSource() const { return audioSource_.Get(); }
    // The key of the last bundle played, for effects that follow the sound.
    [[nodiscard]] const std::string& LastPlayedKey() const { return lastPlayed_; }
    [[nodiscard]] int PlayCount() const { return plays_; }

protected:
    void OnCreate() override;

private:
    void Play(SFXBundle& bundle);

    engine::Ref<engine::SoundSource> audioSource_;
    std::string lastPlayed_;
    int plays_ = 0;
};
