#pragma once

#include <memory>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"

namespace sound {

// A music or ambience clip by its name ("music_chapter1_loop"), found as audio/<name>.ogg (or .wav) in
// the asset folders and streamed. A missing clip is logged once per name and loads as null.
struct AudioReference : engine::AssetReference {
    AudioReference() = default;
    explicit AudioReference(std::string guid) : engine::AssetReference{std::move(guid)} {}

    [[nodiscard]] std::shared_ptr<engine::AudioClip> Load() const;
};

}  // namespace sound
