#pragma once

#include "pool/IRestartable.h"
#include "pool/ReusableObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class BoxCollider;
}

namespace stage {

// A box where the key seeker's mark stays hidden. The flag is shared by every zone: a collider
// entering any zone sets it, one leaving any zone clears it, so of two overlapping zones,
// leaving one shows the mark again while the other is still occupied.
class KeySeekerHideZone : public ReusableObject, public IRestartable {
public:
    [[nodiscard]] static bool NowTriggeredEnter();
    static void SetNowTriggeredEnter(bool value);

    // The zone's trigger box.
    [[nodiscard]] engine::BoxCollider* BoxCollider() const;

    [[nodiscard]] bool IsSaveTreeSaved() const override { return isSaveTreeSaved_; }
    void SetIsSaveTreeSaved(bool saved) override { isSaveTreeSaved_ = saved; }

    // vectorOption1: the box's width and height (x, y); its depth stays as built.
    void SetOptionValue(const stage::OptionValue& optionValue) override;
    // vectorOption1 = (width, height, 0); everything else zero.
    [[nodiscard]] stage::OptionValue GetOptionValue() const override;

    // Restarts do not reach a zone (it does not register for them); clearing is all it does.
    void Restart() override;
    void Reuse(const stage::TransformData& tData) override { ReusableObject::Reuse(tData); }
    void Sleep() override { ReusableObject::Sleep(); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    mutable engine::Ref<engine::BoxCollider> boxCollider_;
    bool isSaveTreeSaved_ = false;
};

}  // namespace stage
