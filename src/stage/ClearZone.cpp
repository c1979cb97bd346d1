/*
 * Runs the level's exit, which clears the level on contact when unlocked and shows its grating
 * while keys are still out. The first exit created records itself in static state, announces
 * itself and subscribes to the key and load events; another one created while it exists does none
 * of this. The lock is settled when a level finishes loading and again one frame after a restart.
 * On destruction the recorded exit undoes its subscriptions and empties the static state.
 */
#include "stage/ClearZone.h"

#include "core/UUtil.h"
#include "platform/core/ResetRegistry.h"
#include "stage/ClearZoneKey.h"
#include "stage/StageManager.h"

namespace stage {
namespace {

struct ExitState {
    engine::Ref<ClearZone> instance;
    engine::Event<ClearZone&> onInstantiated;
};

ExitState& State() {
    static ExitState state;
    return state;
}

const bool kRegistered = engine::ResetRegistry::Register("ClearZone", [] {
    State().instance.Reset();
    State().onInstantiated.Clear();
});

}  // namespace

ClearZone* ClearZone::Instance() { return State().instance.Get(); }
engine::Event<ClearZone&>& ClearZone::OnInstantiated() { return State().onInstantiated; }

void ClearZone::OnCreate() {
    ReusableObject::OnCreate();
    if (Instance()) return;  // a second exit: no registration, no subscriptions
    State().instance = engine::Ref<ClearZone>(*this);
    // Raised before the sound player is looked up and the events are subscribed, so a handler that
    // asks for the sound player here gets null.
    State().onInstantiated.Raise(*this);
    sfxPlayer_ = engine::Ref<SFXPlayer>(Object().Find<SFXPlayer>());
    ClearZoneKey::AllKeyObtained().Add(this, &ClearZone::RaiseAllKeyObtained);
    if (StageManager* manager = StageManager::Instance()) {
        manager->OnStageLoadComplete.Add(this, &ClearZone::CheckLockState);
    }
}

void ClearZone::OnEnable() {
    ReusableObject::OnEnable();
    if (StageManager* manager = StageManager::Instance()) manager->AddRestartableObject(*this);
}

void ClearZone::OnDestroy() {
    ReusableObject::OnDestroy();
    // An exit that never became the instance must not wipe the registration and listeners of the
    // one that did.
    if (Instance() != this) return;
    State().instance.Reset();
    if (StageManager* manager = StageManager::Instance()) {
        manager->RemoveRestartableObject(*this);
        // The manager must not call into a freed exit if it outlives this one.
        manager->OnStageLoadComplete.Remove(this, &ClearZone::CheckLockState);
    }
    ClearZoneKey::AllKeyObtained().Remove(this, &ClearZone::RaiseAllKeyObtained);
    State().onInstantiated.Clear();
}

void ClearZone::CheckLockState() {
    // The count decides, not the list of keys. A level without keys therefore opens at once, and
    // onReset runs only on the locked path.
    if (ClearZoneKey::ActiveKeyCount() <= 0) {
        SetGratingShown(false);
        isLocked_ = false;
        return;
    }
    onReset.Raise();
    SetGratingShown(true);
    isLocked_ = true;
}

void ClearZone::Restart() {
    // The exit may be destroyed during the wait, so the callback goes through a reference and
    // checks it.
    engine::Ref<ClearZone> self(*this);
    UUtil::Wait(1, [self] {
        if (ClearZone* exit = self.Get()) exit->CheckLockState();
    });
}

void ClearZone::Reuse(const stage::TransformData& tData) { ReusableObject::Reuse(tData); }

void ClearZone::Sleep() { ReusableObject::Sleep(); }

void ClearZone::OnTriggerEnter(engine::Collider&) {
    // Once used, the exit ignores further contacts, so a second collider entering later does not
    // clear the level again.
    if (IsUsed() || isLocked_) return;
    if (SFXPlayer* player = sfxPlayer_.Get()) player->PlayByIndex(0);
    if (StageManager* manager = StageManager::Instance()) manager->Clear();
    SetIsUsed(true);
}

void ClearZone::SetGratingShown(bool shown) {
    if (engine::SceneObject* object = grating.Get()) object->Activate(shown);
}

}  // namespace stage
