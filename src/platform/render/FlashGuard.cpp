/*
 * Softens flashes by holding the strongest recent value of an effect in a ring of time slots.
 */
#include "platform/render/FlashGuard.h"

#include <cmath>

namespace engine {

float PeakHold::Apply(float value, double now) {
    constexpr double kSlotSeconds = kSeconds / (kSlots - 1);
    const auto slot = static_cast<long long>(std::floor(now / kSlotSeconds));
    // A clock that went back (a new run) or a long gap leaves nothing worth holding.
    if (!started_ || slot < slot_ || slot - slot_ >= kSlots) {
        filled_.fill(false);
    } else {
        // Empties the slots time has passed over: from slot 10 to 13, slots 11, 12 and 13 lose
        // values of a lap ago.
        for (long long s = slot_ + 1; s <= slot; ++s) filled_[static_cast<std::size_t>(s % kSlots)] = false;
    }
    started_ = true;
    slot_ = slot;
    const auto here = static_cast<std::size_t>(slot % kSlots);
    // Magnitudes are compared but the sign is kept, so -0.8 outlasts 0.5 and dark flashes are held
    // too.
    if (!filled_[here] || std::fabs(value) > std::fabs(strongest_[here])) strongest_[here] = value;
    filled_[here] = true;
    float held = value;
    for (std::size_t i = 0; i < strongest_.size(); ++i) {
        if (filled_[i] && std::fabs(strongest_[i]) > std::fabs(held)) held = strongest_[i];
    }
    return held;
}

PostSettings FlashGuard::Apply(PostSettings settings, double realNow) {
    settings.postExposure = exposure_.Apply(settings.postExposure * 0.5f, realNow);
    settings.chromaticAberration *= 0.5f;
    settings.vignette = vignette_.Apply(settings.vignette, realNow);
    return settings;
}

}  // namespace engine
