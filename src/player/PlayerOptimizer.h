#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Switches off the hair's spring bones, which cost more than they show.
class PlayerOptimizer : public engine::Component {
public:
    engine::Ref<engine::Component> springBone;

protected:
    void OnFirstFrame() override {
        if (auto* bones = springBone.Get()) bones->SetEnabled(false);
    }
};
