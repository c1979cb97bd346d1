/*
 * Keeps one reference, shared by the whole program, to the reverb zone that local zones switch off
 * and on. OnCreate has to find the zone before OnEnable can publish it.
 */
#include "sound/GlobalReverbZone.h"

#include "platform/core/ResetRegistry.h"
#include "platform/scene/SceneObject.h"

namespace {

engine::Ref<engine::ReverbZone>& CurrentZone() {
    static engine::Ref<engine::ReverbZone> current;
    [[maybe_unused]] static const bool kReset = engine::ResetRegistry::Register("GlobalReverbZone", [] { current.Reset(); });
    return current;
}

}  // namespace

engine::ReverbZone* GlobalReverbZone::Current() { return CurrentZone().Get(); }

void GlobalReverbZone::OnCreate() {
    if (auto* zone = Object().Find<engine::ReverbZone>()) _reverbZone = engine::Ref<engine::ReverbZone>(*zone);
}

void GlobalReverbZone::OnEnable() { CurrentZone() = _reverbZone; }

void GlobalReverbZone::OnDisable() {
    // Clears the reference only if it is still this one's: with A enabled and then B, disabling A
    // leaves B current.
    if (CurrentZone().Get() == _reverbZone.Get()) CurrentZone().Reset();
}
