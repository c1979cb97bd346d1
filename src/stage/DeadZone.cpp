/*
 * Tries the safe-ground return first; with the assist off, or when that return is refused,
 * restarts as a death.
 */
#include "stage/DeadZone.h"

#include "core/GameManager.h"
#include "stage/StageManager.h"

namespace stage {

void DeadZone::OnTriggerEnter(engine::Collider&) {
    StageManager* manager = StageManager::Instance();
    if (!manager) return;
    if (GameManager::SafeGround() && manager->SetBackToSafeGround()) return;
    manager->Restart(StageManager::RestartCause::Death);
}

}  // namespace stage
