#pragma once

#include "platform/core/Event.h"

// The broadcast moving boxes and cogwheels hear: every switch raises it with its channel
// number. Receivers subscribe while enabled and compare the number with their own channel.
namespace switches {

engine::Event<int>& OnTriggered();

}  // namespace switches
