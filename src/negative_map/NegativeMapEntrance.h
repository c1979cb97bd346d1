#pragma once

#include "platform/scene/Ref.h"
#include "pool/ReusableObject.h"

class SFXPlayer;
namespace engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

// The touch point of the inverted world: an entrance opens it and shows while it is closed; an
// exit (isExit) closes it and shows while it is open.
class NegativeMapEntrance : public ReusableObject {
public:
    bool isExit = false;                             // authored
    engine::Ref<engine::SceneObject> activationVfx;  // switched on at each touch

    [[nodiscard]] SFXPlayer* SfxPlayer() const { return sfxPlayer_.Get(); }
    // In use in the level, from Reuse to Sleep: copies asleep in the pool stay asleep.
    [[nodiscard]] bool IsReady() const { return isReady_; }
    // Shows an exit while the world is open (`isOpen`), an entrance while it is closed.
    void SetActive(bool isOpen);

    void Reuse(const stage::TransformData& tData) override;
    void Sleep() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Release(engine::Transform& part) const;

    engine::Ref<SFXPlayer> sfxPlayer_;
    bool isReady_ = false;
};
