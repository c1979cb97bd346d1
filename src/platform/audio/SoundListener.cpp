/*
 * Keeps the enabled listeners in one shared list, in the order they were enabled, so the last one
 * is current and disabling it hands hearing back to the one enabled before it.
 */
#include "platform/audio/SoundListener.h"

#include <algorithm>
#include <vector>

#include "platform/core/ResetRegistry.h"

namespace engine {

namespace {
std::vector<SoundListener*>& Enabled() {
    static std::vector<SoundListener*> listeners;
    return listeners;
}
// A reset empties the list, so no listener carries over.
const bool kRegistered = ResetRegistry::Register("SoundListener", [] { Enabled().clear(); });
}  // namespace

SoundListener* SoundListener::Current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void SoundListener::SetLowPass(float highFrequencyGain) { lowPass_ = std::clamp(highFrequencyGain, 0.0f, 1.0f); }

void SoundListener::OnEnable() { Enabled().push_back(this); }

void SoundListener::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
