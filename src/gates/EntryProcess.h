#pragma once

#include "gates/GateTypes.h"
#include "platform/core/Event.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Ref.h"

namespace KivUtility::GateEntry {

// One guest's crossing of a gate, from the first report about it to the exit that leaves it
// in neither volume. Gates keep finished records and start them again with Begin.
class EntryProcess {
public:
    EntryProcess(engine::Collider& other, bool isFromOut) { Begin(other, isFromOut); }
    EntryProcess(const EntryProcess&) = delete;
    EntryProcess& operator=(const EntryProcess&) = delete;

    void Begin(engine::Collider& other, bool isFromOut);

    // Empty once the guest is destroyed: a gate then drops the crossing without events.
    [[nodiscard]] const engine::Ref<engine::Collider>& Guest() const { return _guest; }
    [[nodiscard]] ProcessState State() const { return _state; }
    void SetState(ProcessState state) { _state = state; }

    void UpdateState(ContactType contactType);

    engine::Event<> OnReturn;
    engine::Event<> OnPassThrough;
    engine::Event<> OnComeIn;
    engine::Event<> OnGoOut;
    engine::Event<EntryProcess&> OnDisposed;

    // The reports about the guest within the current physics step, which its gate weighs
    // together once the step's reports are all in.
    struct StepNotes {
        bool isNew = false;
        bool outer = false;
        bool inner = false;
        bool outerExit = false;
        bool innerExit = false;
        bool firstFromOuter = false;
        bool lastExitFromOuter = false;
    };
    StepNotes notes;

private:
    engine::Ref<engine::Collider> _guest;
    ProcessState _state = ProcessState::None;
};

}  // namespace KivUtility::GateEntry
