#pragma once

#include "sound/SFXPlayer.h"
#include "pool/IRestartable.h"
#include "pool/ReusableObject.h"
#include "platform/core/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace stage {

// The level's exit: locked behind its grating while any key is out; entering it unlocked
// clears the level. The first exit created in a scene is the one that counts.
class ClearZone : public ReusableObject, public IRestartable {
public:
    [[nodiscard]] static ClearZone* Instance();
    static engine::Event<ClearZone&>& OnInstantiated();

    // Designer wiring run when the last key is taken (expected to call CheckLockState).
    engine::Event<> onAllKeyObtained;
    // Shown while the exit is locked.
    engine::Ref<engine::SceneObject> grating;

    [[nodiscard]] SFXPlayer* SfxPlayer() const { return sfxPlayer_.Get(); }
    [[nodiscard]] bool IsLocked() const { return isLocked_; }
    // The exit has no saved state; kept for the restart contract.
    [[nodiscard]] bool IsSaveTreeSaved() const override { return isSaveTreeSaved_; }
    void SetIsSaveTreeSaved(bool saved) override { isSaveTreeSaved_ = saved; }

    // Unlocked when no key is out; otherwise runs onReset and shows the grating.
    void CheckLockState();
    // Checks the lock one frame later, once the keys have restored their count.
    void Restart() override;
    void Reuse(const stage::TransformData& tData) override;
    void Sleep() override;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void RaiseAllKeyObtained() { onAllKeyObtained.Raise(); }
    void SetGratingShown(bool shown);

    engine::Ref<SFXPlayer> sfxPlayer_;
    bool isLocked_ = false;
    bool isSaveTreeSaved_ = false;
};

}  // namespace stage
