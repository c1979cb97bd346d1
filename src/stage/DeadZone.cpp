#include "stage/DeadZone.h"

#include "stage/StageManager.h"

namespace stage {

void DeadZone::OnTriggerEnter(engine::Collider&) {
    if (StageManager* manager = StageManager::Instance()) manager->Restart(StageManager::RestartCause::Death);
}

}  // namespace stage
