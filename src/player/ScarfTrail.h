#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

namespace engine {
class LineRenderer;
}

// The heroine's scarf: a chain of points through a line renderer, pinned at her neck. The air
// drags every point, so the chain streams behind her as she runs and lifts as she falls; at
// rest it hangs down her back.
class ScarfTrail {
public:
    static constexpr int kPoints = 7;

    float segmentLength = 0.16f;
    float drag = 7;        // per second: how hard the still air holds each point back
    float gravity = 9;     // units per second squared
    float breeze = 5;      // backwards push, so a still scarf rests behind her rather than on her
    float flutter = 0.8f;  // ripple along the scarf, per unit of her speed

    // Takes the line's points as its own: the line gets its full count once, here.
    void Bind(engine::LineRenderer& line);
    // Lays the chain straight down behind the neck, at rest.
    void Lay(engine::Vector3 neck, float backward);
    // One frame of `seconds`: pins the first point at the neck, moves the rest.
    void Follow(engine::Vector3 neck, float backward, float seconds);

    [[nodiscard]] engine::Vector3 Tail() const;

private:
    void Write();

    engine::Ref<engine::LineRenderer> _line;
    engine::Vector3 _points[kPoints]{};
    engine::Vector3 _velocities[kPoints]{};
    float _clock = 0;
};
