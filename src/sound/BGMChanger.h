#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

// Changes the music to its clip through the music player. Another part may ask that the next
// change of any changer leave the music alone (a cutscene that brings its own).
class BGMChanger : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> clip;
    float fadeDuration = 2;

    void Change();

    [[nodiscard]] static bool IgnoreToBeChanged();
    static void SetIgnoreToBeChanged(bool value);

protected:
    void OnDisable() override;
};
