/*
 * Counts the keys still out and the keys the level requires, in one static state shared by all
 * keys, and raises events as the counts change. Placing a key raises both counts, using it lowers
 * the active one, and the last key used raises the all-obtained event. A restart puts a used key
 * back unless a save point was renewed while it was taken. The setters clamp at zero and tell
 * listeners, whereas the clearing functions zero the counts silently.
 */
#include "stage/ClearZoneKey.h"

#include <algorithm>

#include "platform/core/ResetRegistry.h"
#include "stage/StageManager.h"

namespace stage {
namespace {

struct KeyState {
    std::vector<engine::Ref<ClearZoneKey>> activeKeys;
    engine::Event<> allKeyObtained;
    engine::Event<int, int> onKeyCountChanged;
    int activeKeyCount = 0;
    int stageRequiredKeyCount = 0;
};

KeyState& State() {
    static KeyState state;
    return state;
}

const bool kRegistered = engine::ResetRegistry::Register("ClearZoneKey", [] {
    auto& s = State();
    s.activeKeys.clear();
    s.allKeyObtained.Clear();
    s.onKeyCountChanged.Clear();
    s.activeKeyCount = 0;
    s.stageRequiredKeyCount = 0;
});

void RaiseCountChanged() {
    auto& s = State();
    // Listeners get the keys taken, then the keys required: with 3 required and 2 still out they
    // receive 1 and 3.
    s.onKeyCountChanged.Raise(s.stageRequiredKeyCount - s.activeKeyCount, s.stageRequiredKeyCount);
}

}  // namespace

std::vector<engine::Ref<ClearZoneKey>>& ClearZoneKey::ActiveKeys() { return State().activeKeys; }
engine::Event<>& ClearZoneKey::AllKeyObtained() { return State().allKeyObtained; }
engine::Event<int, int>& ClearZoneKey::OnKeyCountChanged() { return State().onKeyCountChanged; }
int ClearZoneKey::ActiveKeyCount() { return State().activeKeyCount; }
int ClearZoneKey::StageRequiredKeyCount() { return State().stageRequiredKeyCount; }

void ClearZoneKey::SetActiveKeyCount(int count) {
    State().activeKeyCount = std::max(count, 0);
    RaiseCountChanged();
}

void ClearZoneKey::SetStageRequiredKeyCount(int count) {
    State().stageRequiredKeyCount = std::max(count, 0);
    RaiseCountChanged();
}

void ClearZoneKey::Clear() {
    State().allKeyObtained.Clear();
    State().onKeyCountChanged.Clear();
    ClearKeyCount();
}

// Unlike Clear it keeps the listeners, and it writes the fields directly, so no count change is
// raised.
void ClearZoneKey::ClearKeyCount() {
    auto& s = State();
    s.activeKeys.clear();
    s.activeKeyCount = 0;
    s.stageRequiredKeyCount = 0;
}

void ClearZoneKey::Reuse(const stage::TransformData& tData) {
    ReusableObject::Reuse(tData);
    ActiveKeys().emplace_back(*this);
    // The requirement goes up first because each setter raises the event. The first key placed
    // reports (1, 1) and then (0, 1); in the other order listeners would be told of -1 keys taken.
    SetStageRequiredKeyCount(StageRequiredKeyCount() + 1);
    SetActiveKeyCount(ActiveKeyCount() + 1);
    isSaveTreeSaved_ = false;
    _isActiveKey = true;
    if (StageManager* manager = StageManager::Instance()) {
        // Subscribed while placed, not when taken: adding a handler allocates, a load may.
        manager->OnSavePointRenewed.Remove(this, &ClearZoneKey::UpdateSaveTreeState);
        // The removal just above keeps the subscription single when a key is placed again without
        // having slept.
        manager->OnSavePointRenewed.Add(this, &ClearZoneKey::UpdateSaveTreeState);
        manager->AddRestartableObject(*this);
    }
}

void ClearZoneKey::Use() {
    if (IsUsed()) return;
    SetIsUsed(true);
    SetActiveKeyCount(ActiveKeyCount() - 1);
    std::erase(ActiveKeys(), engine::Ref<ClearZoneKey>(*this));
    // Raised last, so handlers already see a count of zero and a list without this key.
    if (ActiveKeyCount() == 0) AllKeyObtained().Raise();
}

void ClearZoneKey::UpdateSaveTreeState() {
    // Marks only keys taken before the save point was renewed; one taken afterwards still comes
    // back on a restart.
    if (IsUsed()) isSaveTreeSaved_ = true;
}

void ClearZoneKey::Restart() {
    if (isSaveTreeSaved_) return;
    // For a key that was not taken this returns at once, and only the wake-up has an effect.
    PutBack();
    WakeUp();
}

void ClearZoneKey::PutBack() {
    // Without this test a key still out would be counted and listed twice.
    if (!IsUsed()) return;
    SetActiveKeyCount(ActiveKeyCount() + 1);
    ActiveKeys().emplace_back(*this);
    SetIsUsed(false);
    _isActiveKey = true;
}

void ClearZoneKey::Sleep() {
    ReusableObject::Sleep();
    // The flag stays set when the key is taken, so a used key still leaves the requirement here,
    // and a repeated Sleep does not lower it twice.
    if (_isActiveKey) {
        SetStageRequiredKeyCount(StageRequiredKeyCount() - 1);
        _isActiveKey = false;
    }
    if (StageManager* manager = StageManager::Instance()) {
        manager->OnSavePointRenewed.Remove(this, &ClearZoneKey::UpdateSaveTreeState);
        manager->RemoveRestartableObject(*this);
    }
}

void ClearZoneKey::OnDisable() {
    ReusableObject::OnDisable();
    nowVisible_ = false;
}

void ClearZoneKey::OnDestroy() {
    ReusableObject::OnDestroy();
    // The manager may outlive this key within the frame; it must not call into a freed one.
    if (StageManager* manager = StageManager::Instance()) {
        manager->OnSavePointRenewed.Remove(this, &ClearZoneKey::UpdateSaveTreeState);
        manager->RemoveRestartableObject(*this);
    }
    Clear();
}

}  // namespace stage
