/*
 * Turns a valid reference into a streamed clip, and an invalid one into null without a lookup.
 */
#include "sound/AudioReference.h"

namespace sound {

std::shared_ptr<engine::AudioClip> AudioReference::Load() const {
    if (!IsValid()) return nullptr;
    return engine::AudioClip::LoadNamed(id, engine::ClipLoading::Streamed, id);
}

}  // namespace sound
