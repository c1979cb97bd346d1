/*
 * Turns the enter and exit reports of two trigger volumes into one decision per guest.
 * UpdateProgress only writes notes on the guest's crossing; the routine started in OnEnable
 * settles those notes once per physics step, and a crossing whose guest has left both volumes gets
 * the last exit through EntryProcess::UpdateState. Records circulate: Start takes one from _idle
 * or makes it, and Clear puts it back with its subscriptions intact.
 */
#include "gates/GateEntryEvent.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace KivUtility::GateEntry {
namespace {

constexpr std::size_t kReservedCrossings = 4;

}  // namespace

// Room for a few crossings at once. The lists may still grow, since _records holds pointers: its
// growth moves those, not the records that the other two lists point to.
GateEntryEvent::GateEntryEvent() {
    _inProgress.reserve(kReservedCrossings);
    _records.reserve(kReservedCrossings);
    _idle.reserve(kReservedCrossings);
}

void GateEntryEvent::OnCreate() {
    Component::OnCreate();
    // With either volume absent the gate subscribes to neither, so no half-observed crossing is
    // ever begun.
    if (!outer || !inner) {
        engine::Log::Error("Gate \"" + Object().Name() + "\" lacks its outer or inner trigger volume");
        return;
    }
    outer->OnTriggered.Add(this, &GateEntryEvent::UpdateProgress);
    inner->OnTriggered.Add(this, &GateEntryEvent::UpdateProgress);
}

void GateEntryEvent::OnEnable() {
    Component::OnEnable();
    _settling = StartRoutine(SettleAfterEachStep());
}

void GateEntryEvent::OnDisable() {
    Component::OnDisable();
    // Settling stops first; the loop then ends because each Clear takes the last crossing off the
    // list.
    StopRoutine(_settling);
    // Its volumes forget their guests as well: crossings start afresh once it is back.
    while (!_inProgress.empty()) Clear(*_inProgress.back());
}

void GateEntryEvent::OnDestroy() {
    Component::OnDestroy();
    if (outer) outer->OnTriggered.Remove(this, &GateEntryEvent::UpdateProgress);
    if (inner) inner->OnTriggered.Remove(this, &GateEntryEvent::UpdateProgress);
}

EntryProcess* GateEntryEvent::GetExist(const engine::Collider& other) const {
    // Guests are compared by address, and a crossing whose guest is gone holds null, so it matches
    // no collider.
    const auto it = std::find_if(_inProgress.begin(), _inProgress.end(),
                                 [&](const EntryProcess* p) { return p->Guest().Get() == &other; });
    return it == _inProgress.end() ? nullptr : *it;
}

EntryProcess& GateEntryEvent::Start(engine::Collider& other, bool isFromOut) {
    EntryProcess* process = nullptr;
    // Subscriptions are made only when a record is created. Adding them again on reuse would raise
    // the gate's events twice for one crossing.
    if (_idle.empty()) {
        process = _records.emplace_back(std::make_unique<EntryProcess>(other, isFromOut)).get();
        process->OnDisposed.Add(this, &GateEntryEvent::Clear);
        process->OnComeIn.Add([this] { OnComeIn.Raise(); });
        process->OnPassThrough.Add([this] { OnPassThrough.Raise(); });
        process->OnReturn.Add([this] { OnReturn.Raise(); });
        process->OnGoOut.Add([this] { OnGoOut.Raise(); });
    } else {
        process = _idle.back();
        _idle.pop_back();
        process->Begin(other, isFromOut);
    }
    _inProgress.push_back(process);
    return *process;
}

void GateEntryEvent::Clear(EntryProcess& checker) {
    const auto it = std::find(_inProgress.begin(), _inProgress.end(), &checker);
    // A record that is not in progress is ignored, so clearing it twice cannot list it twice in
    // _idle and hand it to two guests.
    if (it == _inProgress.end()) return;
    _inProgress.erase(it);
    _idle.push_back(&checker);
}

void GateEntryEvent::UpdateProgress(engine::Collider& other, GateCheckTrigger& trigger, bool isEnterTriggered) {
    const bool fromOuter = &trigger == outer.Get();
    EntryProcess* process = GetExist(other);
    if (!process) {
        process = &Start(other, fromOuter);
        process->notes.isNew = true;
        process->notes.firstFromOuter = fromOuter;
    }
    // Flags only accumulate here, whatever order the reports come in, while lastExitFromOuter is
    // overwritten by each exit and so ends up naming the last one.
    EntryProcess::StepNotes& notes = process->notes;
    (fromOuter ? notes.outer : notes.inner) = true;
    if (!isEnterTriggered) {
        (fromOuter ? notes.outerExit : notes.innerExit) = true;
        notes.lastExitFromOuter = fromOuter;
    }
}

engine::Routine GateEntryEvent::SettleAfterEachStep() {
    for (;;) {
        co_await engine::kNextPhysicsStep;
        SettleStep();
    }
}

void GateEntryEvent::SettleStep() {
    // Handlers may end other crossings or disable the gate: walk by index.
    for (std::size_t i = 0; i < _inProgress.size();) {
        EntryProcess* process = _inProgress[i];
        // The index advances only if the same crossing still stands there. With A, B, C and B
        // ended at i = 1, C slides to index 1 and is settled next. A crossing that ended but is
        // still listed is visited again with empty notes, returns false and lets the walk go on.
        if (!Settle(*process) && i < _inProgress.size() && _inProgress[i] == process) ++i;
    }
}

bool GateEntryEvent::Settle(EntryProcess& process) {
    engine::Collider* guest = process.Guest().Get();
    if (!guest) {
        Clear(process);
        return true;
    }
    // Copied and emptied before any verdict, so the next step starts without old reports whichever
    // return is taken.
    const EntryProcess::StepNotes notes = process.notes;
    process.notes = {};
    const bool both = notes.outer && notes.inner;
    if (notes.isNew && both) {
        // Met both volumes within one step: the one it left was first, else its motion tells.
        bool fromOuter = notes.firstFromOuter;
        const float heading = Heading(*guest);
        // A single exit names the volume met first: outerExit alone gives ContactFromOuter. With
        // both or neither, the motion decides, and a heading of 0 leaves the first report's answer
        // standing.
        if (notes.outerExit != notes.innerExit) {
            fromOuter = notes.outerExit;
        } else if (heading != 0) {
            fromOuter = heading > 0;
        }
        process.SetState(fromOuter ? ProcessState::ContactFromOuter : ProcessState::ContactFromInner);
    }
    if (!notes.outerExit && !notes.innerExit) return false;
    // The volumes update their lists before they report, so this sees the state after the step: a
    // guest still inside one of them has not finished.
    if ((outer && outer->IsContacting(*guest)) || (inner && inner->IsContacting(*guest))) return false;
    bool leftByOuter = notes.outerExit;
    if (notes.outerExit && notes.innerExit) {
        // Left both within one step: by the side it is on now.
        const float now = SideOf(guest->GetTransform().Position());
        // Negative is the outer side; exactly on the middle, the last exit reported decides.
        leftByOuter = now != 0 ? now < 0 : notes.lastExitFromOuter;
    }
    process.UpdateState(leftByOuter ? ContactType::OuterExit : ContactType::InnerExit);
    return true;
}

// Only the sign matters, so nothing is normalised; 0 means that the motion tells nothing, as for a
// guest without a body.
float GateEntryEvent::Heading(const engine::Collider& guest) const {
    const engine::RigidBody* body = guest.AttachedBody();
    if (!body || !outer || !inner) return 0;
    const engine::Vector3 across = inner->GetTransform().Position() - outer->GetTransform().Position();
    return engine::Vector3::Dot(body->LastStepDisplacement(), across);
}

float GateEntryEvent::SideOf(engine::Vector3 point) const {
    if (!outer || !inner) return 0;
    const engine::Vector3 from = outer->GetTransform().Position();
    const engine::Vector3 to = inner->GetTransform().Position();
    // With outer at x = 0 and inner at x = 4 the middle is 2: a point at x = 1 gives (1 - 2) * 4 =
    // -4, the outer side, and one at x = 3 gives 4.
    return engine::Vector3::Dot(point - (from + to) * 0.5f, to - from);
}

}  // namespace KivUtility::GateEntry
