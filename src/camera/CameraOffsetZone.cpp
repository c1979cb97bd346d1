/*
 * Shifts the camera rig by a stored offset when triggered and takes the shift back on a stage
 * restart. ApplyOffset works once and sets the used flag; Restart clears it, which arms the zone
 * again. The option methods pack the offset, both gates' positions and their angles into the
 * shared option fields, so reading and writing must keep the same layout.
 */
#include "camera/CameraOffsetZone.h"

#include <cmath>

#include "camera/CameraSet.h"
#include "platform/scene/Transform.h"
#include "player/PlayerCharacter.h"
#include "stage/StageManager.h"

namespace CameraSystem {
namespace {

engine::Transform* TransformOf(const engine::Ref<KivUtility::GateEntry::GateEntryEvent>& gate) {
    KivUtility::GateEntry::GateEntryEvent* g = gate.Get();
    return g ? &g->GetTransform() : nullptr;
}

// In [0, 360); a whole angle read back a hair below itself (90 as 89.99999) stays whole, so
// truncating it gives the angle that was set.
float AngleOf(const engine::Transform* t) {
    if (!t) return 0;
    float angle = t->Rotation().EulerAngles().z;
    const float whole = std::round(angle);
    // Also handles the wrap: 359.9996 becomes 360 here and is returned as 0.
    if (std::fabs(angle - whole) < 1e-3f) angle = whole;
    return angle >= 360 ? angle - 360 : angle;
}

}  // namespace

void CameraOffsetZone::OnEnable() {
    ReusableObject::OnEnable();
    if (auto* manager = stage::StageManager::Instance()) manager->AddRestartableObject(*this);
}

void CameraOffsetZone::OnDisable() {
    ReusableObject::OnDisable();
    if (auto* manager = stage::StageManager::Instance()) manager->RemoveRestartableObject(*this);
}

void CameraOffsetZone::ApplyOffset() {
    if (IsUsed()) return;
    // Leaving before the flag is set keeps the zone unused, so it can still be triggered after the
    // flight.
    if (const PlayerCharacter* character = PlayerCharacter::Instance(); character && character->NowInFly()) return;
    SetIsUsed(true);
    if (CameraSet* rig = CameraSet::Instance()) rig->SetLocalOffset(offset);
}

void CameraOffsetZone::Restart() {
    // A zone that has not applied its offset must not zero the rig's, which another zone may have
    // set.
    if (!IsUsed()) return;
    if (CameraSet* rig = CameraSet::Instance()) rig->SetLocalOffset({0, 0, 0});
    SetIsUsed(false);
}

void CameraOffsetZone::SetOptionValue(const stage::OptionValue& o) {
    ReusableObject::SetOptionValue(o);
    // The offset's z travels in vectorOption1.x, which moves gate 1's x and y along to that
    // vector's y and z. Gate 1's angle fills the spare vectorOption2.z and gate 2's goes in
    // intOption. A change here needs the same change in GetOptionValue.
    offset = {o.floatOption1, o.floatOption2, o.vectorOption1.x};
    zApply = o.boolOption;
    if (engine::Transform* g1 = TransformOf(gate1)) {
        // The options have no room for a gate's z, so loading puts it at 0.
        g1->SetPosition({o.vectorOption1.y, o.vectorOption1.z, 0});
        g1->SetRotation(engine::Quaternion::Euler(0, 0, o.vectorOption2.z));
    }
    if (engine::Transform* g2 = TransformOf(gate2)) {
        g2->SetPosition({o.vectorOption2.x, o.vectorOption2.y, 0});
        g2->SetRotation(engine::Quaternion::Euler(0, 0, static_cast<float>(o.intOption)));
    }
}

stage::OptionValue CameraOffsetZone::GetOptionValue() const {
    const engine::Transform* g1 = TransformOf(gate1);
    const engine::Transform* g2 = TransformOf(gate2);
    const engine::Vector3 p1 = g1 ? g1->Position() : engine::Vector3{};
    const engine::Vector3 p2 = g2 ? g2->Position() : engine::Vector3{};
    stage::OptionValue value;
    // The cast drops fractions: 90.5 is saved as 90. Without AngleOf's snapping, 89.99999 would be
    // saved as 89. Gate 1's angle is stored as a float and keeps its fraction.
    value.intOption = static_cast<std::int32_t>(AngleOf(g2));
    value.floatOption1 = offset.x;
    value.floatOption2 = offset.y;
    value.vectorOption1 = {offset.z, p1.x, p1.y};
    value.vectorOption2 = {p2.x, p2.y, AngleOf(g1)};
    value.boolOption = zApply;
    return value;
}

}  // namespace CameraSystem
