/*
 * Simulates the scarf as a chain of points and copies them to the line renderer. Bind comes first,
 * since Write does nothing without a line; Lay then sets a resting shape, and Follow moves it on
 * from the previous frame's points and velocities.
 */
#include "player/ScarfTrail.h"

#include <cmath>

#include "platform/render/LineRenderer.h"

namespace {

// Frames longer than this (a stall, a load) are cut, so the chain never jumps apart.
constexpr float kLongestFrame = 1.0f / 30.0f;

}  // namespace

void ScarfTrail::Bind(engine::LineRenderer& line) {
    _line = engine::Ref<engine::LineRenderer>(line);
    line.SetWorldSpace(true);
    line.SetPoints(std::vector<engine::Vector3>(kPoints));
}

void ScarfTrail::Lay(engine::Vector3 neck, float backward) {
    // The chain lies along the same push that Follow applies, so it starts at rest. With the
    // default breeze 5 and gravity 9 each link goes about 0.49 of its length back and 0.87 down.
    const engine::Vector3 hang = engine::Vector3{backward * breeze, -gravity, 0}.Normalized() * segmentLength;
    for (int i = 0; i < kPoints; ++i) {
        _points[i] = neck + hang * static_cast<float>(i);
        _velocities[i] = {};
    }
    Write();
}

void ScarfTrail::Follow(engine::Vector3 neck, float backward, float seconds) {
    const float dt = std::fmin(seconds, kLongestFrame);
    if (dt <= 0) return;
    // Dividing keeps the factor between 0 and 1 for a drag of 0 or more, however long the step:
    // drag 7 over 1/30 s keeps about 0.81 of the velocity.
    const float keep = 1 / (1 + drag * dt);
    const engine::Vector3 push{backward * breeze, -gravity, 0};
    // Has to be measured before the first point moves to the neck, or the distance would be zero
    // and the ripple would die.
    const float speed = engine::Vector3::Distance(neck, _points[0]) / dt;
    _clock = std::fmod(_clock + dt, 100.0f);
    _points[0] = neck;
    for (int i = 1; i < kPoints; ++i) {
        const engine::Vector3 was = _points[i];
        // The ripple runs from the knot to the tip and grows towards the tip.
        const engine::Vector3 along = (was - _points[i - 1]).Normalized();
        const float wave = std::sin(_clock * 15 - static_cast<float>(i) * 1.2f) * static_cast<float>(i) / kPoints;
        const engine::Vector3 ripple = engine::Vector3{-along.y, along.x, 0} * (flutter * speed * wave);
        _velocities[i] = (_velocities[i] + (push + ripple) * dt) * keep;
        engine::Vector3 moved = was + _velocities[i] * dt;
        moved.z = neck.z;
        // Each point follows the one before at the segment's length.
        const engine::Vector3 link = moved - _points[i - 1];
        const float length = link.Length();
        // A link of almost no length has no direction to divide out, so it points straight down.
        moved = _points[i - 1] + (length > 1e-5f ? link / length : engine::Vector3{0, -1, 0}) * segmentLength;
        // Taken from the distance really covered, so the pull of the chain carries into the next
        // frame and speed the link held back does not build up.
        _velocities[i] = (moved - was) / dt;
        _points[i] = moved;
    }
    Write();
}

engine::Vector3 ScarfTrail::Tail() const { return _points[kPoints - 1]; }

void ScarfTrail::Write() {
    engine::LineRenderer* line = _line.Get();
    if (!line) return;
    for (int i = 0; i < kPoints; ++i) line->SetPoint(static_cast<std::size_t>(i), _points[i]);
}
