#pragma once

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "pool/ReusableObject.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
class PlayerCharacter;
class SFXPlayer;

// A springboard. Stepping on it squashes it; after compressTime on it, a jump from it takes off
// at jumpPower (her vertical speed limit caps it from the first airborne step). Stepping off
// springs it back and cancels the boost; so does a restart, which takes her off it unseen.
class JumpBoard : public ReusableObject {
public:
    static constexpr float kSquashedScale = 0.25f;
    static constexpr float kSquashSeconds = 0.2f;
    static constexpr float kReleaseSeconds = 0.1f;

    float jumpPower = 50;
    float compressTime = 0.2f;
    engine::Ref<engine::SceneObject> boardPivot;  // the part that squashes
    engine::Ref<SFXPlayer> sfxPlayer;             // 0 compress, 1 release

    [[nodiscard]] bool NowReady() const { return nowReady_; }

    void ReadyToJump();

protected:
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Squash(float scale, float seconds, engine::Ease ease);
    void Release();

    bool nowReady_ = false;
    bool _alreadyExit = false;
    bool occupied_ = false;
    int entry_ = 0;  // a timer from an earlier stay must not ready a later one early
    engine::Tween squash_;
    engine::Ref<PlayerCharacter> character_;
};
