#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "pool/ReusableObject.h"

namespace engine {
class Collider;
}  // namespace engine
class FolderTurn;
class SFXPlayer;

// Turns the whole level ("Map Object") about the heroine by a quarter or a half turn while she
// stays put: the game stands still, the screen pulses for 2 s of real time, then the level turns
// over 2 s of real time (twice that with motion reduced). The turn lasts until a restart.
// IsUsed: this rotator is busy, from its run until 2 s of game time after its turn ended.
class MapRotator : public ReusableObject {
public:
    enum class Direction : std::int32_t { Left90 = 0, Right90 = 1, Left180 = 2, Right180 = 3 };

    static constexpr float kPulseSeconds = 1;   // each way: 2 s in all, real time
    static constexpr float kTurnSeconds = 2;    // real time for a run, game time for the reset
    static constexpr float kCoolSeconds = 2;    // game time after a run's turn

    Direction direction = Direction::Left90;

    // Touching it runs it. Nothing happens while any map rotation is under way or cooling, while
    // the level turns back upright, while she flies back after a restart, or once it is cleared.
    void Run();

    // Turns the level upright, then calls `complete`; at once, within the call, when it is upright
    // and no run is under way. A run still pulsing turns now, and the turn back starts from where
    // that turn ends, in game time (so after the run lets the game go): the level ends upright.
    static void ResetRotate(std::function<void()> complete);
    // The turn as Euler degrees about z, counter-clockwise positive; any other value +90.
    [[nodiscard]] static engine::Vector3 GetEndValue(Direction direction);
    // A run is under way (its pulse or its turn): it holds the game still.
    [[nodiscard]] static bool RunUnderWay();
    // The normal level's turns and the busy flag every map rotator shares.
    [[nodiscard]] static FolderTurn& Turns();

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    static void StartTurn(engine::Ref<MapRotator> self, Direction direction);

    engine::Ref<SFXPlayer> sfxPlayer_;
};
