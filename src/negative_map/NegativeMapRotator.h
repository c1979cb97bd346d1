#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "pool/ReusableObject.h"

class SFXPlayer;
namespace engine {
class Collider;
}

// Turns the whole inverted world about itself by 90 or 180 degrees while the game holds still;
// it shows only while the inverted world is open. Its class-level reset turns the inverted world
// upright again about a point above the heroine. IsUsed: busy, from a run until 2 s of game
// time after its turn.
class NegativeMapRotator : public ReusableObject {
public:
    enum class Direction : std::int32_t { Left90 = 0, Right90 = 1, Left180 = 2, Right180 = 3 };

    static constexpr float kPulseSeconds = 1;   // real time, each way
    static constexpr float kTurnSeconds = 2;    // real time, longer with motion reduced
    static constexpr float kCoolSeconds = 2;    // game time
    static constexpr float kResetRise = 1.5f;   // the reset's pivot above the heroine

    Direction direction = Direction::Left90;

    // (0, 0, angle) in degrees, counter-clockwise positive: +90, -90, +180, -180; +90 for any
    // other value.
    [[nodiscard]] static engine::Vector3 GetEndValue(Direction direction);
    // Upright over 2 s of real time, the shortest way, then unpauses and calls back; at once
    // when upright with no pulse pending. A pulse still running finishes first (its turn starts).
    static void ResetRotate(std::function<void()> callback);
    // Moves the inverted world's pivot to `position` without moving what hangs under it.
    static void SetFolderCenter(engine::Vector3 position);

    [[nodiscard]] bool IsReady() const { return isReady_; }
    void SetActive(bool isActive);
    void Run();

    void Reuse(const stage::TransformData& tData) override;
    void Sleep() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Turn();

    engine::Ref<SFXPlayer> sfxPlayer_;
    bool isReady_ = false;
};
