#include "content/templates/CameraZoneTemplates.h"

#include <string>

#include "camera/CameraConfusionZone.h"
#include "camera/CameraOffsetZone.h"
#include "content/templates/TemplateParts.h"
#include "gates/GateCheckTrigger.h"
#include "gates/GateEntryEvent.h"
#include "platform/assets/Assets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"

namespace content {
namespace {

using KivUtility::GateEntry::GateCheckTrigger;
using KivUtility::GateEntry::GateEntryEvent;

// Each volume is a box this wide, side by side; tall enough that no jump clears a gate.
constexpr float kVolumeWidth = 1;
constexpr float kGateHeight = 14;
constexpr float kRolledAngle = 180;  // the confusion zone's roll: upside down

GateCheckTrigger& Volume(engine::SceneObject& gate, const char* name, float x) {
    auto& object = parts::Child(gate, name, {x, 0, 0});
    object.SetLayer(engine::Layers::IndexOf("Trigger"));
    auto& box = object.Attach<engine::BoxCollider>();
    box.SetSize({kVolumeWidth, kGateHeight, 1});
    box.SetTrigger(true);
    auto& volume = object.Attach<GateCheckTrigger>();
    volume.boxCollider = box;
    return volume;
}

// The outer volume on the gate's left, the inner on its right: coming in is going right,
// turned by the gate's rotation.
GateEntryEvent& Gate(engine::SceneObject& root, const char* name, float x, float angle) {
    auto& object = parts::Child(root, name, {x, 0, 0});
    object.GetTransform().SetLocalEulerAngles({0, 0, angle});
    GateCheckTrigger& outer = Volume(object, "Outer", -kVolumeWidth / 2);
    GateCheckTrigger& inner = Volume(object, "Inner", kVolumeWidth / 2);
    auto& gate = object.Attach<GateEntryEvent>();
    gate.outer = outer;
    gate.inner = inner;
    gate.entryEventType = KivUtility::GateEntry::EntryEventType::OnComeIn | KivUtility::GateEntry::EntryEventType::OnGoOut;
    return gate;
}

// Coming in through either gate rolls the view upside down; going out through either rolls it
// back.
engine::SceneObject& BuildConfusionZone(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Camera Confusion Zone", parent);
    auto& zone = root.Attach<CameraSystem::CameraConfusionZone>();
    GateEntryEvent& gate1 = Gate(root, "Gate 1", -2, 0);
    GateEntryEvent& gate2 = Gate(root, "Gate 2", 2, 180);
    zone.gate1 = gate1;
    zone.gate2 = gate2;
    const engine::Ref<CameraSystem::CameraConfusionZone> self(zone);
    for (GateEntryEvent* gate : {&gate1, &gate2}) {
        gate->OnComeIn.Add([self] {
            if (auto* z = self.Get()) z->RotateCamera(kRolledAngle);
        });
        gate->OnGoOut.Add([self] {
            if (auto* z = self.Get()) z->RotateCamera(0);
        });
    }
    return root;
}

// Coming in through either gate applies the offset; it stays until a restart.
engine::SceneObject& BuildOffsetZone(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Camera Offset Zone", parent);
    auto& zone = root.Attach<CameraSystem::CameraOffsetZone>();
    GateEntryEvent& gate1 = Gate(root, "Gate 1", -2, 0);
    GateEntryEvent& gate2 = Gate(root, "Gate 2", 2, 180);
    zone.gate1 = gate1;
    zone.gate2 = gate2;
    const engine::Ref<CameraSystem::CameraOffsetZone> self(zone);
    for (GateEntryEvent* gate : {&gate1, &gate2}) {
        gate->OnComeIn.Add([self] {
            if (auto* z = self.Get()) z->ApplyOffset();
        });
    }
    return root;
}

}  // namespace

void RegisterCameraZoneTemplates() {
    engine::Assets::RegisterTemplate("Camera Confusion Zone", "Camera Confusion Zone", BuildConfusionZone);
    engine::Assets::RegisterTemplate("Camera Offset Zone", "Camera Offset Zone", BuildOffsetZone);
}

}  // namespace content
