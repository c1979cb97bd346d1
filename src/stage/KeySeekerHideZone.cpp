/*
 * Keeps one flag for all zones, written by trigger events, restarts and disabling, and read
 * through a static getter that needs no zone at hand. The level's options size the trigger box.
 * The box is looked up on first need and then cached, so options and activation may come in either
 * order.
 */
#include "stage/KeySeekerHideZone.h"

#include "platform/core/ResetRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"

namespace stage {
namespace {

bool& TriggeredFlag() {
    static bool triggered = false;
    return triggered;
}

// Registered during static initialisation, because the flag belongs to no zone and would otherwise
// keep its value across a reset. The constant exists to make the call happen.
const bool kRegistered = engine::ResetRegistry::Register("KeySeekerHideZone", [] { TriggeredFlag() = false; });

}  // namespace

bool KeySeekerHideZone::NowTriggeredEnter() { return TriggeredFlag(); }
void KeySeekerHideZone::SetNowTriggeredEnter(bool value) { TriggeredFlag() = value; }

engine::BoxCollider* KeySeekerHideZone::BoxCollider() const {
    // The options may be read or written before the zone's first activation creates it.
    if (!boxCollider_) boxCollider_ = engine::Ref<engine::BoxCollider>(Object().Find<engine::BoxCollider>());
    return boxCollider_.Get();
}

void KeySeekerHideZone::OnCreate() {
    ReusableObject::OnCreate();
    static_cast<void>(BoxCollider());
}

void KeySeekerHideZone::SetOptionValue(const stage::OptionValue& optionValue) {
    engine::BoxCollider* box = BoxCollider();
    if (!box) return;
    // Refused with a logged error when not positive; the box keeps its size.
    box->SetSize({optionValue.vectorOption1.x, optionValue.vectorOption1.y, box->Size().z});
}

stage::OptionValue KeySeekerHideZone::GetOptionValue() const {
    stage::OptionValue options;
    // Depth is reported as 0 and ignored by SetOptionValue, so writing these options back leaves
    // the box as it was.
    if (const engine::BoxCollider* box = BoxCollider()) options.vectorOption1 = {box->Size().x, box->Size().y, 0};
    return options;
}

void KeySeekerHideZone::Restart() { SetNowTriggeredEnter(false); }

void KeySeekerHideZone::OnTriggerEnter(engine::Collider&) { SetNowTriggeredEnter(true); }

void KeySeekerHideZone::OnTriggerExit(engine::Collider&) { SetNowTriggeredEnter(false); }

void KeySeekerHideZone::OnDisable() {
    ReusableObject::OnDisable();
    // A zone put away while occupied must not leave the mark hidden with nothing there to clear
    // it.
    SetNowTriggeredEnter(false);
}

}  // namespace stage
