/*
 * Holds one process-wide copy of the effect settings and moves it to and from the settings store
 * as JSON. Load replaces the copy with what is stored, Change replaces it and stores it, and
 * Current only reads it.
 */
#include "platform/render/EffectSettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/ResetRegistry.h"
#include "platform/save/SaveStore.h"

namespace engine {
namespace {
EffectSettings& InForce() {
    static EffectSettings settings;
    return settings;
}
const bool kRegistered = ResetRegistry::Register("EffectSettings", [] { InForce() = {}; });
}  // namespace

EffectSettings EffectSettings::FromJson(const nlohmann::json& value) {
    EffectSettings s;
    if (!value.is_object()) return s;
    auto flag = [&](const char* key, bool& out) {
        // A value of another type, such as the number 1, is ignored like a missing key, so the
        // default stands.
        if (const auto it = value.find(key); it != value.end() && it->is_boolean()) out = it->get<bool>();
    };
    flag("reduceFlashing", s.reduceFlashing);
    flag("reduceMotion", s.reduceMotion);
    return s;
}

nlohmann::json EffectSettings::ToJson() const {
    return {{"reduceFlashing", reduceFlashing}, {"reduceMotion", reduceMotion}};
}

const EffectSettings& EffectSettings::Current() { return InForce(); }

EffectSettings EffectSettings::Load() {
    EffectSettings settings;
    if (const auto stored = SaveStore::Main().Get(kStoreKey)) settings = FromJson(nlohmann::json(*stored));
    // Assigned even when nothing was stored, so earlier settings do not linger.
    InForce() = settings;
    return settings;
}

void EffectSettings::Change(const EffectSettings& settings) {
    InForce() = settings;
    SaveStore::Main().Set(kStoreKey, nlohmann::ordered_json(settings.ToJson()));
}

}  // namespace engine
