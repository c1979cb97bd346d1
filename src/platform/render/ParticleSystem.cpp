/*
 * Simulates particles on the CPU. Play resets the clocks; Simulate then emits, ages, moves and
 * collides, while ColorOf and SizeOf work out the look from the age. Frames, prewarming and the
 * catch-up after a rest all go through Simulate. Emission ends with Stop or with the cycle of a
 * system that does not loop, and the system finishes once its last particle is gone.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayHit.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kPrewarmStep = 0.02f;

// A start point and a direction in the shape's own space; the shapes open along +y, the way
// up in a side view.
void PickInShape(const ParticleShapeSettings& s, Vector3& point, Vector3& direction) {
    const float angle = Random::Range(0, 2 * kPi);
    // The square root spreads points evenly over the disc: half the radius encloses a quarter of
    // the area, and a pick of 0.25 gives 0.5.
    const float reach = s.radius * std::sqrt(Random::Range(0, 1));
    switch (s.type) {
        case EmitterShape::Point:
            point = {};
            direction = Vector3::Up();
            break;
        case EmitterShape::Circle:
            point = {std::cos(angle) * reach, std::sin(angle) * reach, 0};
            direction = Vector3{std::cos(angle), std::sin(angle), 0};
            break;
        case EmitterShape::Sphere: {
            // An even z with an even angle gives directions spread evenly over the sphere; the
            // cube root below does the same for the volume.
            const float z = Random::Range(-1, 1);
            const float ring = std::sqrt(1 - z * z);
            direction = {ring * std::cos(angle), ring * std::sin(angle), z};
            point = direction * (s.radius * std::cbrt(Random::Range(0, 1)));
            break;
        }
        case EmitterShape::Cone: {
            // The cone is flat: directions tilt only in the x-y plane, and starts lie on a line
            // along x.
            const float tilt = Random::Range(-s.angle, s.angle) * kDegToRad;
            direction = {std::sin(tilt), std::cos(tilt), 0};
            point = {Random::Range(-s.radius, s.radius), 0, 0};
            break;
        }
        case EmitterShape::Box:
            point = {Random::Range(-0.5f, 0.5f) * s.boxSize.x, Random::Range(-0.5f, 0.5f) * s.boxSize.y,
                     Random::Range(-0.5f, 0.5f) * s.boxSize.z};
            direction = Vector3::Up();
            break;
    }
    const Quaternion turn = Quaternion::Euler(s.rotation);
    // Scale comes first, then the turn, then the offset, so the offset is neither scaled nor
    // turned.
    point = turn * Vector3::Scale(point, s.scale) + s.position;
    direction = turn * direction;
}

}  // namespace

void ParticleSystem::OnEnable() {
    Component::OnEnable();
    if (main.playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Component::OnDisable();
    Clear();
    playing_ = false;
    // Cleared so that an empty system is not taken for a finished one by a later Simulate.
    started_ = false;
}

void ParticleSystem::OnFrame() {
    Component::OnFrame();
    Simulate(Time::FrameSeconds() * main.simulationSpeed);
}

// Bounds how far a particle can get: the shape's reach plus v * t + g * t² / 2. With the default
// settings that is 1 + 5 = 6, times the object's scale.
bool ParticleSystem::MayRest() const {
    const Vector3 scale = GetTransform().LossyScale();
    const float grow = std::max(std::fabs(scale.x), std::fabs(scale.y));
    const float life = main.lifetime.max;
    const float shapeReach = std::max({shape.radius, shape.boxSize.Length() * 0.5f}) *
                                 std::max({std::fabs(shape.scale.x), std::fabs(shape.scale.y), 1.0f}) +
                             shape.position.Length();
    const float flight = std::max(std::fabs(main.speed.min), std::fabs(main.speed.max)) * life +
                         0.5f * kGravity * std::fabs(main.gravityModifier) * life * life;
    return (shapeReach + flight) * grow <= kRestReach;
}

void ParticleSystem::OnRestEnd(float seconds) {
    Component::OnRestEnd(seconds);
    // Past its delay, a cycle and the longest life, what it holds no longer depends on how long
    // it was away (a one-shot system has ended), so longer rests catch up no further.
    const float span = std::max(0.0f, delayLeft_) + main.duration + main.lifetime.max;
    float left = std::min(seconds * main.simulationSpeed, span);
    // Finish may deactivate the object partway through, which ends the catch-up.
    while (left > 0 && IsAlive() && Object().IsActiveInTree()) {
        const float step = std::min(kPrewarmStep, left);
        Simulate(step);
        left -= step;
    }
}

// Restarts the clocks but keeps live particles. The room reserved for hits_ is also the limit
// Collide keeps to.
void ParticleSystem::Play() {
    const auto room = static_cast<std::size_t>(std::max(0, main.maxParticles));
    particles_.reserve(room);
    hits_.reserve(room);
    group_.reserve(room);
    playing_ = true;
    started_ = true;
    time_ = 0;
    rateCarry_ = 0;
    distanceCarry_ = 0;
    delayLeft_ = main.startDelay.Pick();
    lastEmitterPosition_ = GetTransform().Position();
    // Runs one cycle's worth of time in small steps before the first frame; a start delay uses up
    // part of it.
    if (main.prewarm && main.looping) {
        for (float t = 0; t < main.duration; t += kPrewarmStep) Simulate(kPrewarmStep);
    }
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // At the limit a new particle is dropped; live ones are not replaced.
    if (particles_.size() >= static_cast<std::size_t>(std::max(0, main.maxParticles))) return;
    Vector3 point, direction;
    PickInShape(shape, point, direction);
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    const float grow = std::max(std::fabs(scale.x), std::fabs(scale.y));
    Particle p;
    p.position = t.TransformPoint(point);
    p.velocity = t.TransformDirection(direction).Normalized() * (main.speed.Pick() * grow);
    p.startColor = main.startColor.Pick();
    p.startSize = main.startSize.Pick() * grow;
    p.rotation = main.startRotation.Pick();
    // The floor keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(1e-3f, main.lifetime.Pick());
    particles_.push_back(p);
}

// The window includes `from` but not `to`, so a burst on the border of two steps fires in one of
// them, not both.
void ParticleSystem::EmitFor(float from, float to) {
    for (const ParticleBurst& burst : emission.bursts) {
        for (int cycle = 0; cycle < std::max(1, burst.cycles); ++cycle) {
            const float at = burst.time + static_cast<float>(cycle) * burst.interval;
            if (at >= from && at < to) Emit(burst.count);
        }
    }
    // Fractions carry over: 10 a second in steps of 0.016 adds 0.16 each, so the seventh reaches
    // 1.12, emits one and keeps 0.12.
    rateCarry_ += emission.rateOverTime.Pick() * (to - from);
    const int due = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(due);
    Emit(due);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    if (playing_) {
        float dt = seconds;
        if (delayLeft_ > 0) {
            delayLeft_ -= dt;
            // Time beyond the delay goes to emission: with 0.01 left, a step of 0.016 emits for
            // 0.006.
            dt = delayLeft_ < 0 ? -delayLeft_ : 0;
        }
        if (dt > 0) {
            const float end = time_ + dt;
            if (end < main.duration) {
                EmitFor(time_, end);
                time_ = end;
            } else {
                EmitFor(time_, main.duration);
                if (main.looping) {
                    // The step is split at the cycle's end: from 0.9, a step of 0.3 with duration
                    // 1 emits for 0.9 to 1, then for 0 to 0.2.
                    time_ = std::fmod(end - main.duration, std::max(main.duration, 1e-3f));
                    EmitFor(0, time_);
                } else {
                    playing_ = false;
                }
            }
            const Vector3 here = GetTransform().Position();
            distanceCarry_ += emission.rateOverDistance.Pick() * (here - lastEmitterPosition_).Length();
            lastEmitterPosition_ = here;
            const int due = static_cast<int>(distanceCarry_);
            distanceCarry_ -= static_cast<float>(due);
            Emit(due);
        }
    }

    hits_.clear();
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still handled
            // in this step. Particles therefore do not keep their order.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so the new speed already counts in this step's move.
        p.velocity.y -= kGravity * main.gravityModifier * seconds;
        const Vector3 from = p.position;
        p.position += p.velocity * seconds;
        if (collision.enabled) Collide(p, from);
        ++i;
    }
    if (collision.reportCollisions && !hits_.empty()) ReportCollisions();
    // started_ makes this happen once per Play, whether emission ran out or was stopped.
    if (started_ && !playing_ && particles_.empty()) Finish();
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float life = std::min(p.age / p.lifetime, 1.0f);
    Color color = overLifetime.fadeColor ? Color::Lerp(p.startColor, overLifetime.endColor, life) : p.startColor;
    // With fadeIn 0.2, a life of 0.05 gives a quarter of the alpha; with fadeIn 0 the division is
    // not reached.
    if (life < overLifetime.fadeIn) color.a *= life / overLifetime.fadeIn;
    return color;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.startSize * math::Lerp(1, overLifetime.endSizeFactor, std::min(p.age / p.lifetime, 1.0f));
}

// Casts a ray along the whole step, so a fast particle does not pass through a thin collider
// between two positions.
void ParticleSystem::Collide(Particle& p, Vector3 from) {
    const Vector3 travel = p.position - from;
    const float length = travel.Length();
    if (length <= 1e-6f) return;
    std::array<RayHit, 1> hit;
    if (PhysicsWorld::Raycast(from, travel / length, length, hit, collision.layers, false) == 0) return;
    const Vector3 n = hit[0].normal;
    // Mirrors the velocity about the surface, then slows it: (3, -4) on a floor becomes (3, 4),
    // and (1.5, 2) with bounce 0.5.
    p.velocity = (p.velocity - n * (2 * Vector3::Dot(p.velocity, n))) * collision.bounce;
    // Lifted slightly off the surface so the next ray does not start on it.
    p.position = hit[0].point + n * 0.01f;
    // At age 0.2 of 1, a loss of 0.5 moves the age to 0.6.
    p.age += (p.lifetime - p.age) * collision.lifetimeLoss;
    // Hits beyond the reserved room still bounce but go unreported, so the vector does not grow.
    if (collision.reportCollisions && hits_.size() < hits_.capacity()) {
        hits_.push_back({hit[0].collider, hit[0].point, n, p.velocity});
    }
}

void ParticleSystem::ReportCollisions() {
    // One report per collider, its hits in the order they happened.
    for (std::size_t i = 0; i < hits_.size(); ++i) {
        Collider* other = hits_[i].other;
        if (!other) continue;
        group_.clear();
        for (std::size_t j = i; j < hits_.size(); ++j) {
            if (hits_[j].other != other) continue;
            group_.push_back(hits_[j]);
            // Marks the hit as reported so the outer loop skips it; the copy in group_ was taken
            // before and keeps its collider.
            if (j != i) hits_[j].other = nullptr;
        }
        OnParticleCollision.Raise(*other, group_);
    }
}

void ParticleSystem::Finish() {
    started_ = false;
    if (main.stopAction == ParticleStopAction::Deactivate) Object().Deactivate();
}

}  // namespace engine
