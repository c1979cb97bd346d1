/*
 * Follows one guest through a gate: the side it touched first and the side it leaves by together
 * tell whether it passed through or turned back.
 */
#include "gates/EntryProcess.h"

namespace KivUtility::GateEntry {

void EntryProcess::Begin(engine::Collider& other, bool isFromOut) {
    _guest = engine::Ref<engine::Collider>(other);
    _state = isFromOut ? ProcessState::ContactFromOuter : ProcessState::ContactFromInner;
    notes = {};
}

void EntryProcess::UpdateState(ContactType contactType) {
    const bool outerExit = contactType == ContactType::OuterExit;
    // Other contacts change no state and raise nothing; only an exit settles the outcome.
    if (!outerExit && contactType != ContactType::InnerExit) return;
    if (_state == ProcessState::ContactFromOuter) {
        if (outerExit) {
            _state = ProcessState::None;
            OnReturn.Raise();
        } else {
            // Set before the events are raised, so listeners already find the new state.
            _state = ProcessState::ComeIn;
            OnComeIn.Raise();
            OnPassThrough.Raise();
        }
    } else if (_state == ProcessState::ContactFromInner) {
        if (outerExit) {
            _state = ProcessState::GoOut;
            OnGoOut.Raise();
            OnPassThrough.Raise();
        } else {
            _state = ProcessState::None;
            OnReturn.Raise();
        }
    }
    // Raised last, after the outcome's own events, and on an exit with no open contact too.
    OnDisposed.Raise(*this);
}

}  // namespace KivUtility::GateEntry
