/*
 * Tracks enabled listeners in a shared list, in the order they were enabled. The latest is
 * current, and disabling it hands the role back to the one before. The list owns nothing, so a
 * listener must be disabled before it is destroyed.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/core/ResetRegistry.h"

namespace engine {

namespace {
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
const bool kRegistered = ResetRegistry::Register("AudioListener", [] { Enabled().clear(); });
}  // namespace

AudioListener* AudioListener::Current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void AudioListener::SetLowPass(float highFrequencyGain) { lowPass_ = std::clamp(highFrequencyGain, 0.0f, 1.0f); }

void AudioListener::OnEnable() { Enabled().push_back(this); }

void AudioListener::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
