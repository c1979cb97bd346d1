#pragma once

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

// Bobs its object up and down about where it was built, for ever, while it is active; the
// tween is made once and paused while the object is hidden.
class FloatBob : public engine::Component {
public:
    float height = 0.15f;  // units above and below the rest place
    float period = 1.8f;   // seconds for a full cycle

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween bob_;
};
