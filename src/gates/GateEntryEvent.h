#pragma once

#include <memory>
#include <vector>

#include "gates/EntryProcess.h"
#include "gates/GateCheckTrigger.h"
#include "gates/GateTypes.h"
#include "platform/core/Event.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace KivUtility::GateEntry {

// A pair of adjacent trigger volumes that tells how a guest crossed: came in (outer, then
// inner), went out (the reverse), or returned to the side it came from. Each crossing is
// decided once the guest has left both volumes, by the volume it left last.
//
// The reports of one physics step arrive in the volumes' creation order, not in the order the
// guest met them, so a step's reports are weighed together after the last of them: a guest
// that crossed from one volume into the other within the step never counts as having left
// both; one that met both at once came from the side it moves away from, and one that left
// both at once left by the side of the middle between them that it is on.
class GateEntryEvent : public engine::Component {
public:
    engine::Ref<GateCheckTrigger> outer;
    engine::Ref<GateCheckTrigger> inner;
    // The events the gate is meant for, as authored; all four are raised whatever it holds.
    EntryEventType entryEventType = EntryEventType::None;

    engine::Event<> OnReturn;
    engine::Event<> OnPassThrough;
    engine::Event<> OnComeIn;
    engine::Event<> OnGoOut;

    GateEntryEvent();

    void UpdateProgress(engine::Collider& other, GateCheckTrigger& trigger, bool isEnterTriggered);
    [[nodiscard]] EntryProcess* GetExist(const engine::Collider& other) const;
    void Clear(EntryProcess& checker);

    [[nodiscard]] const std::vector<EntryProcess*>& InProgress() const { return _inProgress; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    EntryProcess& Start(engine::Collider& other, bool isFromOut);
    engine::Routine SettleAfterEachStep();
    void SettleStep();
    // Returns whether the crossing ended.
    bool Settle(EntryProcess& process);
    // > 0 while the guest moves from the outer volume towards the inner one.
    [[nodiscard]] float Heading(const engine::Collider& guest) const;
    // < 0 on the outer side of the middle between the volumes, > 0 on the inner side.
    [[nodiscard]] float SideOf(engine::Vector3 point) const;

    std::vector<EntryProcess*> _inProgress;
    // Every record made; the idle ones wait for the next crossing, already subscribed.
    std::vector<std::unique_ptr<EntryProcess>> _records;
    std::vector<EntryProcess*> _idle;
    engine::RoutineHandle _settling;
};

}  // namespace KivUtility::GateEntry
