#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/core/Math.h"

// Where she stood on safe ground over the last second of standing and running on it, for the
// assist that sets her back there instead of flying her home. The set-back goes to the oldest
// spot kept: the last ground she stood on, far enough before the edge she ran off to leave
// time for a jump. Fixed room: remembering allocates nothing.
class SafeGroundTrail {
public:
    static constexpr std::size_t kSteps = 50;  // physics steps of standing, one second

    struct Spot {
        engine::Vector3 position;
        bool faceLeft = false;
    };

    void Remember(engine::Vector3 position, bool faceLeft);
    void Forget() { count_ = 0; }
    [[nodiscard]] std::optional<Spot> SetBackSpot() const;

private:
    std::array<Spot, kSteps> spots_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};
