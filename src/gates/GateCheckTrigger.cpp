#include "gates/GateCheckTrigger.h"

#include <algorithm>

namespace KivUtility::GateEntry {
namespace {

constexpr std::size_t kReservedContacts = 8;

}  // namespace

bool GateCheckTrigger::IsContacting(const engine::Collider& collider) const {
    return std::any_of(nowContactedList.begin(), nowContactedList.end(),
                       [&](const engine::Ref<engine::Collider>& c) { return c.Get() == &collider; });
}

void GateCheckTrigger::OnCreate() {
    Component::OnCreate();
    nowContactedList.reserve(kReservedContacts);
}

void GateCheckTrigger::OnTriggerEnter(engine::Collider& other) {
    // Listed already: it vanished inside without an exit and is back, so it is listed once.
    if (!IsContacting(other)) nowContactedList.emplace_back(other);
    OnTriggered.Raise(other, *this, true);
}

void GateCheckTrigger::OnTriggerExit(engine::Collider& other) {
    const auto it = std::find_if(nowContactedList.begin(), nowContactedList.end(),
                                 [&](const engine::Ref<engine::Collider>& c) { return c.Get() == &other; });
    if (it != nowContactedList.end()) nowContactedList.erase(it);
    OnTriggered.Raise(other, *this, false);
    _nowTriggerStaying = false;
    _frameAfterStay = 0;
}

void GateCheckTrigger::OnTriggerStay(engine::Collider&) {
    _nowTriggerStaying = true;
    _frameAfterStay = 0;
}

void GateCheckTrigger::OnPhysicsStep() {
    Component::OnPhysicsStep();
    // A destroyed collider never leaves by report and cannot be followed: it is forgotten.
    std::erase_if(nowContactedList, [](const engine::Ref<engine::Collider>& c) { return c.IsMissing(); });
    if (!useExitOnDisableOnStay || !_nowTriggerStaying) return;
    if (!nowContactedList.empty() && _frameAfterStay > 0) OnTriggerExit(*nowContactedList.front());
    ++_frameAfterStay;
}

// Physics forgets a disabled volume's pairs without exits and reports entries again once it
// is back, so the list starts again with it.
void GateCheckTrigger::OnDisable() {
    Component::OnDisable();
    nowContactedList.clear();
    _nowTriggerStaying = false;
    _frameAfterStay = 0;
}

}  // namespace KivUtility::GateEntry
