/*
 * Reads a table of interface sounds from a built-in JSON resource and plays them by type. The
 * table is built on the first request and kept in a static optional until the reset registry
 * empties it; the next request then reads it again. Playing searches the table in order and sends
 * the clip to the game manager's static source.
 */
#include "sound/UICachedData.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "core/GameManager.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"

namespace {

std::shared_ptr<engine::AudioClip> LoadClip(const std::string& name) {
    return engine::AudioClip::LoadNamed(name, engine::ClipLoading::Whole, "that interface sound");
}

UICachedData Read() {
    UICachedData table;
    const auto data = engine::Assets::LoadBuiltin(UICachedData::kResourceName);
    if (!data) return table;  // logged by the loader
    const auto pairs = data->find("pairs");
    if (pairs == data->end() || !pairs->is_array()) {
        engine::Log::Error(std::string(UICachedData::kResourceName) + ": no \"pairs\" list; interface sounds are silent");
        return table;
    }
    for (const auto& entry : *pairs) {
        const auto type = entry.find("type");
        const auto clip = entry.find("clip");
        // The lookups above need no guard, as find on a JSON value that is no object gives its
        // end. A type of 1.5 or "1" is refused; a whole number without an enumerator is kept and
        // matches none of the named types.
        if (!entry.is_object() || type == entry.end() || !type->is_number_integer() || clip == entry.end() ||
            !clip->is_string()) {
            engine::Log::Error(std::string(UICachedData::kResourceName) + ": a pair without a whole \"type\" and a \"clip\" name is left out");
            continue;
        }
        table.pairs.push_back({static_cast<UISoundType>(type->get<int>()), LoadClip(clip->get<std::string>())});
    }
    return table;
}

std::optional<UICachedData>& Cached() {
    static std::optional<UICachedData> cached;
    // This static exists for its initializer, which registers the reset once, on the first call.
    [[maybe_unused]] static const bool kReset = engine::ResetRegistry::Register("UICachedData", [] { cached.reset(); });
    return cached;
}

}  // namespace

UICachedData& UICachedData::Instance() {
    auto& cached = Cached();
    // An empty table from a failed read is cached like a full one, so the read and its error are
    // not repeated at every sound.
    if (!cached) cached = Read();
    return *cached;
}

void UICachedData::Play(UISoundType type) const {
    for (const UISoundPair& pair : pairs) {
        if (pair.type != type) continue;
        if (GameManager* manager = GameManager::Instance()) {
            if (engine::SoundSource* source = manager->StaticSFXSource()) source->PlayOnce(pair.clip);
        }
        // The search ends at the first match even when there is no manager or source to play it.
        return;
    }
}
