/*
 * Any collider that enters restarts the level, provided a StageManager exists.
 */
#include "negative_map/NegativeMapDeadZone.h"

#include "stage/StageManager.h"

void NegativeMapDeadZone::OnTriggerEnter(engine::Collider&) {
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->Restart();
}
