#pragma once

#include <array>

#include "platform/render/PostProcessVolume.h"

namespace engine {

// The strongest value of the last half second (at least that long, in 1/60 s slots). Between
// two dips of a held value lies more than half a second, so no second holds more than 3 rises
// and falls of it, however fast its input blinks.
class PeakHold {
public:
    static constexpr double kSeconds = 0.5;
    static constexpr int kSlots = 31;  // 30 whole slots behind the one under way

    float Apply(float value, double now);

private:
    std::array<float, kSlots> strongest_{};
    std::array<bool, kSlots> filled_{};
    long long slot_ = 0;
    bool started_ = false;
};

// The effects as drawn with flashing reduced: exposure and colour fringes at half strength,
// exposure and vignette, which brighten or darken much of the screen, held by a PeakHold.
class FlashGuard {
public:
    PostSettings Apply(PostSettings settings, double realNow);

private:
    PeakHold exposure_, vignette_;
};

}  // namespace engine
