/*
 * Holds the program's single switch event, built on first use, and drops its subscribers when the
 * registry resets.
 */
#include "objects/SwitchChannel.h"

#include "platform/core/ResetRegistry.h"

namespace switches {
namespace {

engine::Event<int>& Channel() {
    static engine::Event<int> channel;
    return channel;
}

const bool kRegistered = engine::ResetRegistry::Register("SwitchChannel", [] { Channel().Clear(); });

}  // namespace

engine::Event<int>& OnTriggered() { return Channel(); }

}  // namespace switches
