/*
 * Adds the backdrop scene on creation; a restart looks the player up anew and sends her to the
 * start point's current position.
 */
#include "story/OutroPlayScene.h"

#include "core/GameManager.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerCharacter.h"

void OutroPlayScene::OnCreate() {
    Component::OnCreate();
    GameManager::AddScene("Main Background");
}

void OutroPlayScene::Restart() {
    PlayerCharacter* player = PlayerCharacter::Instance();
    const engine::SceneObject* point = startPoint.Get();
    if (!player || !point) return;
    player->Fly(point->GetTransform().Position(), true, 2);
}
