#include "platform/render/FlashGuard.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// A triangle pulse: up to 1 at 0.5 s, back to 0 at 1 s.
float Pulse(double t) { return static_cast<float>(std::max(0.0, 1 - std::fabs(t - 0.5) * 2)); }

TEST(PeakHold, HoldsAPeakForHalfASecondThenFallsAsItRose) {
    engine::PeakHold hold;
    const double step = 1.0 / 60;
    for (int frame = 0; frame <= 120; ++frame) {
        const double t = frame * step;
        const float held = hold.Apply(Pulse(t), t);
        SCOPED_TRACE(t);
        if (t <= 0.5) {
            EXPECT_FLOAT_EQ(held, Pulse(t));  // rises as it comes
        } else if (t <= 1.0) {
            EXPECT_FLOAT_EQ(held, 1);
        } else {
            EXPECT_NEAR(held, Pulse(t - 0.5), 2 * step * 2 + 1e-4);  // the fall, half a second late
        }
    }
    // A clock that starts again holds nothing from before.
    EXPECT_FLOAT_EQ(hold.Apply(0.25f, 0), 0.25f);
}

TEST(FlashGuard, HalvesExposureAndFringesOnly) {
    engine::FlashGuard guard;
    const engine::PostSettings drawn = guard.Apply({0.8f, 4, -0.5f, 0.3f, 0.6f, 0.2f}, 0);
    EXPECT_EQ(drawn, (engine::PostSettings{0.4f, 2, -0.5f, 0.3f, 0.6f, 0.2f}));
}

}  // namespace
