/*
 * Turns a zone's settings into an OpenAL reverb effect and measures how strongly it reaches a
 * point. Enabled zones sit in the shared zone list, where the voice code asks Reach for each
 * zone's strength and calls EffectSlot on the winner. The device objects are built there on demand
 * and dropped when the preset changes or the zone is disabled, so the next use builds them afresh.
 */
#include "platform/audio/ReverbZone.h"

#include <algorithm>

#include "platform/audio/AudioRuntime.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {

// The type comes first: an effect accepts the EAXREVERB parameters only once it has that type.
void LoadPreset(ALuint effect, const EFXEAXREVERBPROPERTIES& p) {
    alEffecti(effect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
    alEffectf(effect, AL_EAXREVERB_DENSITY, p.flDensity);
    alEffectf(effect, AL_EAXREVERB_DIFFUSION, p.flDiffusion);
    alEffectf(effect, AL_EAXREVERB_GAIN, p.flGain);
    alEffectf(effect, AL_EAXREVERB_GAINHF, p.flGainHF);
    alEffectf(effect, AL_EAXREVERB_GAINLF, p.flGainLF);
    alEffectf(effect, AL_EAXREVERB_DECAY_TIME, p.flDecayTime);
    alEffectf(effect, AL_EAXREVERB_DECAY_HFRATIO, p.flDecayHFRatio);
    alEffectf(effect, AL_EAXREVERB_DECAY_LFRATIO, p.flDecayLFRatio);
    alEffectf(effect, AL_EAXREVERB_REFLECTIONS_GAIN, p.flReflectionsGain);
    alEffectf(effect, AL_EAXREVERB_REFLECTIONS_DELAY, p.flReflectionsDelay);
    alEffectfv(effect, AL_EAXREVERB_REFLECTIONS_PAN, p.flReflectionsPan);
    alEffectf(effect, AL_EAXREVERB_LATE_REVERB_GAIN, p.flLateReverbGain);
    alEffectf(effect, AL_EAXREVERB_LATE_REVERB_DELAY, p.flLateReverbDelay);
    alEffectfv(effect, AL_EAXREVERB_LATE_REVERB_PAN, p.flLateReverbPan);
    alEffectf(effect, AL_EAXREVERB_ECHO_TIME, p.flEchoTime);
    alEffectf(effect, AL_EAXREVERB_ECHO_DEPTH, p.flEchoDepth);
    alEffectf(effect, AL_EAXREVERB_MODULATION_TIME, p.flModulationTime);
    alEffectf(effect, AL_EAXREVERB_MODULATION_DEPTH, p.flModulationDepth);
    alEffectf(effect, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, p.flAirAbsorptionGainHF);
    alEffectf(effect, AL_EAXREVERB_HFREFERENCE, p.flHFReference);
    alEffectf(effect, AL_EAXREVERB_LFREFERENCE, p.flLFReference);
    alEffectf(effect, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, p.flRoomRolloffFactor);
    alEffecti(effect, AL_EAXREVERB_DECAY_HFLIMIT, p.iDecayHFLimit);
}

}  // namespace

namespace detail {
void ForgetZoneDeviceObjects() {
    for (ReverbZone* zone : Audio().zones) zone->ForgetDeviceObjects();
}
}  // namespace detail

ReverbZone::~ReverbZone() {
    // The list holds raw pointers, so a destroyed zone must not stay in it; erasing one already
    // removed does nothing.
    std::erase(detail::Audio().zones, this);
    DeleteDeviceObjects();
}

void ReverbZone::SetPreset(ReverbPreset preset) {
    if (preset == preset_) return;
    preset_ = preset;
    DeleteDeviceObjects();  // rebuilt with the new preset when next used
}

void ReverbZone::SetMinDistance(float distance) { minDistance_ = std::max(distance, 0.0f); }
void ReverbZone::SetMaxDistance(float distance) { maxDistance_ = std::max(distance, 0.0f); }

// With distances 10 and 15, a sound at 12 gets 1 - 2/5 = 0.6. The division is reached only when d
// lies strictly between the two distances, so it never divides by zero, even if they are equal or
// swapped.
float ReverbZone::Reach(Vector3 position) const {
    const float d = Vector3::Distance(position, GetTransform().Position());
    if (d <= minDistance_) return 1;
    if (d >= maxDistance_) return 0;
    return 1 - (d - minDistance_) / (maxDistance_ - minDistance_);
}

unsigned ReverbZone::EffectSlot() {
    if (slot_ != 0 || !detail::HasDevice()) return slot_;
    const EFXEAXREVERBPROPERTIES* properties = ReverbProperties(preset_);
    if (!properties) return 0;
    // Clears any older error, so the check below sees only what these calls raise.
    alGetError();
    alGenEffects(1, &effect_);
    LoadPreset(effect_, *properties);
    alGenAuxiliaryEffectSlots(1, &slot_);
    // The slot copies the effect's settings when it is attached, so the preset must be loaded
    // before this.
    alAuxiliaryEffectSloti(slot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effect_));
    if (alGetError() != AL_NO_ERROR) DeleteDeviceObjects();
    return slot_;
}

// With no device left this only zeroes the ids, and EffectSlot builds new objects once a device is
// there again.
void ReverbZone::ForgetDeviceObjects() { DeleteDeviceObjects(); }

void ReverbZone::DeleteDeviceObjects() {
    if (detail::HasDevice()) {
        // Sources still sending here are cut loose first; the device refuses to free a busy slot.
        for (detail::Voice& v : detail::Audio().voices) {
            if (slot_ == 0 || v.sendSlot != slot_) continue;
            alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
            v.sendSlot = 0;
        }
        if (slot_ != 0) alDeleteAuxiliaryEffectSlots(1, &slot_);
        if (effect_ != 0) alDeleteEffects(1, &effect_);
    }
    // Zeroed even without a device, since EffectSlot would otherwise keep returning the old id.
    slot_ = 0;
    effect_ = 0;
}

void ReverbZone::OnEnable() { detail::Audio().zones.push_back(this); }

void ReverbZone::OnDisable() {
    std::erase(detail::Audio().zones, this);
    DeleteDeviceObjects();
}

}  // namespace engine
