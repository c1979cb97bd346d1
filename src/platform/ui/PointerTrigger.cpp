/*
 * Hands each pointer event on unchanged to the one Event that matches its phase, so listeners can
 * follow a press or a release without testing the phase.
 */
#include "platform/ui/PointerTrigger.h"

namespace engine::ui {

void PointerTrigger::OnPointer(const PointerEvent& event) {
    switch (event.phase) {
        case PointerPhase::Enter: entered_.Raise(event); break;
        case PointerPhase::Exit: exited_.Raise(event); break;
        case PointerPhase::Down: pressed_.Raise(event); break;
        case PointerPhase::Up: released_.Raise(event); break;
        case PointerPhase::Click: clicked_.Raise(event); break;
        case PointerPhase::Drag: dragged_.Raise(event); break;
    }
}

}  // namespace engine::ui
