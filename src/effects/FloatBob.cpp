/*
 * Works out a bob's height from the time it has spent enabled, which is banked on disabling so
 * that the next enable goes on from the same height.
 */
#include "effects/FloatBob.h"

#include <cmath>

#include "effects/BobField.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Ease.h"

void FloatBob::OnCreate() {
    engine::Component::OnCreate();
    rest_ = GetTransform().LocalPosition();
}

void FloatBob::OnEnable() {
    engine::Component::OnEnable();
    since_ = BobField::Clock();
    Place(since_);
    GetTransform().AddWatch(*this);
    BobField::Join(*this);
}

void FloatBob::OnDisable() {
    engine::Component::OnDisable();
    played_ += BobField::Clock() - since_;
    BobField::Leave(*this);
    GetTransform().RemoveWatch(*this);
}

void FloatBob::Place(double clock) {
    // With a period of 1.8, 2.25 seconds make 2.5 legs: leg 2 is even, so the bob rises, and
    // halfway through it is at its rest height.
    const double legs = (played_ + clock - since_) / (period / 2);
    const double leg = std::floor(legs);
    const float eased = engine::Eased(engine::Ease::SineInOut, static_cast<float>(legs - leg));
    const bool rising = std::fmod(leg, 2.0) == 0;
    const float y = rest_.y - height + 2 * height * (rising ? eased : 1 - eased);
    // The bob's own move must not count as being carried, or each pass would call for another
    // sort.
    placing_ = true;
    GetTransform().SetLocalPosition({rest_.x, y, rest_.z});
    placing_ = false;
}

void FloatBob::TransformChanged() {
    if (!placing_) BobField::Carried();
}
