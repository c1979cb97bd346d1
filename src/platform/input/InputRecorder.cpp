#include "platform/input/InputRecorder.h"

#include <algorithm>

#include "platform/runtime/Time.h"

namespace engine {

InputRecorder::InputRecorder(PlayerInput& input)
    : watched_{{{&input.Player.Jump, "jump", 0, 0, {}}, {&input.Player.Slow, "slow", 0, 0, {}},
                {&input.Player.Restart, "restart", 0, 0, {}}}} {
    for (Watched& w : watched_) {
        w.performedTicket = w.action->OnPerformed.Add([&w](const ActionContext&) { w.heldSince = Time::FrameCount(); });
        w.canceledTicket = w.action->OnCanceled.Add([this, &w](const ActionContext&) {
            if (!w.heldSince) return;
            script_.Add({w.name, *w.heldSince, std::max(*w.heldSince, Time::FrameCount() - 1)});
            w.heldSince.reset();
        });
    }
}

InputRecorder::~InputRecorder() {
    for (Watched& w : watched_) {
        w.action->OnPerformed.Remove(w.performedTicket);
        w.action->OnCanceled.Remove(w.canceledTicket);
    }
}

InputScript InputRecorder::Script() const {
    InputScript script = script_;
    for (const Watched& w : watched_) {
        if (w.heldSince) script.Add({w.name, *w.heldSince, std::max(*w.heldSince, Time::FrameCount())});
    }
    return script;
}

}  // namespace engine
