/*
 * Keeps the latest requested position and counts the calls.
 */
#include "InGame/VfxCaller.h"

#include "platform/scene/Transform.h"

namespace InGame {

void VfxCaller::Call(const engine::Transform& t) {
    lastPosition_ = t.Position();
    ++calls_;
}

}  // namespace InGame
