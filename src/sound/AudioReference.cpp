#include "sound/AudioReference.h"

#include <set>

#include "platform/core/Log.h"

namespace sound {

std::shared_ptr<engine::AudioClip> AudioReference::Load() const {
    if (!IsValid()) return nullptr;
    const std::string address = "audio/" + id + ".wav";
    if (const auto file = engine::Assets::FileOf(address)) return engine::AudioClip::LoadFile(*file, engine::ClipLoading::Streamed);
    static std::set<std::string> told;  // a scene that asks again each time it loads says it once
    if (told.insert(id).second) engine::Log::Warning("No clip " + address + " in the asset folders; " + id + " is silent");
    return nullptr;
}

}  // namespace sound
