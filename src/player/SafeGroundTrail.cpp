/*
 * Keeps the latest kSteps spots in a ring, where a new spot overwrites the oldest once it is full.
 */
#include "player/SafeGroundTrail.h"

void SafeGroundTrail::Remember(engine::Vector3 position, bool faceLeft) {
    spots_[next_] = {position, faceLeft};
    next_ = (next_ + 1) % kSteps;
    if (count_ < kSteps) ++count_;
}

std::optional<SafeGroundTrail::Spot> SafeGroundTrail::SetBackSpot() const {
    if (count_ == 0) return std::nullopt;
    // With next_ at 3 and one spot kept, (3 + 50 - 1) % 50 = 2; adding kSteps first keeps the
    // unsigned difference from wrapping.
    return spots_[(next_ + kSteps - count_) % kSteps];
}
