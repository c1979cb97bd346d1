#include "stage/StageManager.h"

#include "player/PlayerCharacter.h"

namespace stage {

void StageManager::Restart() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character || character->NowInFly()) return;
    character->Fly(restartPosition, FaceLeftOnRestart, 2);
}

}  // namespace stage
