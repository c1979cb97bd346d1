#include "objects/SimpleTrigger.h"

#include "core/UUtil.h"
#include "platform/scene/Ref.h"

void SimpleTrigger::OnEnable() { Invoke(&SimpleTrigger::onEnable); }

void SimpleTrigger::OnTriggerEnter(engine::Collider&) { Invoke(&SimpleTrigger::onTriggerEnter); }

void SimpleTrigger::Invoke(engine::Event<> SimpleTrigger::*list) {
    if (delay <= 0) {
        (this->*list).Raise();
        return;
    }
    // The wait outlives scene changes; a trigger destroyed meanwhile has nothing left to run.
    UUtil::WaitTime(
        delay,
        [self = engine::Ref<SimpleTrigger>(*this), list] {
            if (SimpleTrigger* trigger = self.Get()) (trigger->*list).Raise();
        },
        true);
}
