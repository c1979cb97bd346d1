#pragma once

#include <vector>

#include "pool/IRestartable.h"
#include "pool/ReusableObject.h"
#include "platform/core/Event.h"
#include "platform/scene/Ref.h"

namespace stage {

// A key of the level. The exit stays locked while any key is out. A key taken before the last
// checkpoint was reached stays taken through restarts; one taken after it is put back.
class ClearZoneKey : public ReusableObject, public IRestartable {
public:
    // Keys placed and not taken, in placement order.
    static std::vector<engine::Ref<ClearZoneKey>>& ActiveKeys();
    // Raised when the last outstanding key is taken.
    static engine::Event<>& AllKeyObtained();
    // (keys taken, keys in the level), whenever either counter is set through its setter.
    static engine::Event<int, int>& OnKeyCountChanged();

    // Keys not yet taken. The setters store at least 0, then raise OnKeyCountChanged.
    [[nodiscard]] static int ActiveKeyCount();
    static void SetActiveKeyCount(int count);
    // Keys placed in the level.
    [[nodiscard]] static int StageRequiredKeyCount();
    static void SetStageRequiredKeyCount(int count);

    // Drops every subscriber of both events, then ClearKeyCount.
    static void Clear();
    // Empties ActiveKeys and zeroes both counters without raising anything.
    static void ClearKeyCount();

    [[nodiscard]] bool IsSaveTreeSaved() const override { return isSaveTreeSaved_; }
    void SetIsSaveTreeSaved(bool saved) override { isSaveTreeSaved_ = saved; }
    // Any part of the key is in the main camera's view, as its `Visiblity` tells it.
    [[nodiscard]] bool NowVisible() const { return nowVisible_; }
    void SetNowVisible(bool visible) { nowVisible_ = visible; }

    // Takes the key; the template's touch wiring calls it and hides the key.
    void Use();
    // A checkpoint was reached: a key already taken stays taken from now on.
    void UpdateSaveTreeState();

    void Reuse(const stage::TransformData& tData) override;
    void Sleep() override;
    void Restart() override;

protected:
    // A taken key counts as out again.
    void PutBack();
    // A hidden key is seen nowhere; the watch starts unseen when it shows again.
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool isSaveTreeSaved_ = false;
    bool nowVisible_ = false;
    bool _isActiveKey = false;
};

}  // namespace stage
