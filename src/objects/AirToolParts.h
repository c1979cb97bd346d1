#pragma once

#include "platform/core/Event.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// What the touch pieces that change her next jump (dashes, feathers) share.
namespace airtools {

constexpr float kHitStopSeconds = 1;  // real time
constexpr float kPulseScale = 1.8f;

// Holds the game still for a second of real time through the counted pause while `pulse`
// swells and shrinks twice. The pause is withdrawn by the lasting helper, so a piece put away
// meanwhile cannot leave the game held.
void HitStop(engine::Transform& pulse);

// Shows `effect` at her feet, carried by her.
void Carry(engine::SceneObject* effect, engine::Transform& heroine);
// Hides `effect` and takes it back under its piece.
void TakeBack(engine::SceneObject* effect, engine::Transform& piece);

// A handler attached twice would run twice and outlive one detach.
template <typename T, typename... Args>
void AttachOnce(engine::Event<Args...>& event, T* object, void (T::*method)(Args...)) {
    event.Remove(object, method);
    event.Add(object, method);
}

}  // namespace airtools
