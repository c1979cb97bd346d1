#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "sound/AudioReference.h"

// When a changer acts by itself.
enum class ChangeTiming : std::int32_t {
    Manual = 0,        // only when called
    OnCreate = 1,
    OnFirstFrame = 2,  // a scene's own music: it starts as the scene's first frame begins
    TriggerEnter = 3,  // whenever any collider enters its trigger volume
};

// Asks the music player for its clip (loaded once, on first use) and starts its own ambience.
class BGMChanger : public engine::Component {
public:
    // Set by a cutscene: the next Change of any changer leaves the music alone.
    static bool IgnoreToBeChanged;

    ChangeTiming changeTiming = ChangeTiming::Manual;
    sound::AudioReference bgm;
    engine::Ref<engine::SoundSource> ambience;  // a source of the changer's own scene
    float fadeDuration = 2;
    float ambienceFadeDuration = 2;

    void Change();
    // A clip already at hand (made in code) in place of loading `bgm`.
    void UseClip(std::shared_ptr<engine::AudioClip> clip) { _loadedClip = std::move(clip); }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider&) override;

private:
    std::shared_ptr<engine::AudioClip> _loadedClip;
};
