/*
 * Puts the heroine and the restart point at the level's starting position. When she already exists
 * this finishes within Load. Otherwise she is spawned once, and the rest happens in the callback,
 * using whichever level is current when she arrives. The restart point is made on first need and
 * moved for later levels.
 */
#include "stage/PlayerDataLoader.h"

#include <utility>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerCharacter.h"
#include "stage/StageManager.h"

namespace stage {
namespace {
constexpr const char* kPlayerTemplate = "Player";
}

PlayerDataLoader::PlayerDataLoader(StageManager& manager) : _manager(manager) { manager.AddDataLoader(*this); }

engine::Transform* PlayerDataLoader::RestartPoint() const {
    engine::SceneObject* point = _restartPoint.Get();
    return point ? &point->GetTransform() : nullptr;
}

void PlayerDataLoader::MakeRestartPoint(const StageDataCopy& dataCopy) {
    // A point kept from an earlier level is left where it is, so callers set its position
    // afterwards.
    if (_restartPoint) return;
    auto& point = engine::SceneObject::Create("Restart Point", _manager.Folder());
    point.GetTransform().SetPosition(dataCopy.playerData.position);
    _restartPoint = engine::Ref<engine::SceneObject>(point);
}

void PlayerDataLoader::PlaceCharacter(const StageDataCopy& dataCopy) {
    PlayerCharacter* character = PlayerCharacter::Instance();
    // With no heroine there is nothing to place; both callers have checked that she exists.
    if (!character) return;
    character->SetIsFaceLeft(dataCopy.playerData.isFaceLeft);
    character->ForgetSafeGround();  // ground of the level before is no place to be set back to
    // Through the body: the turn that SetIsFaceLeft starts writes the body's pose back to the
    // transform before the next step would read a moved transform.
    if (engine::RigidBody* body = character->Rigidbody()) {
        body->SetPosition(dataCopy.playerData.position);
    } else {
        character->Transform().SetPosition(dataCopy.playerData.position);
    }
}

void PlayerDataLoader::Load(const StageDataCopy& dataCopy, Complete complete) {
    if (PlayerCharacter::Instance()) {
        PlaceCharacter(dataCopy);
        MakeRestartPoint(dataCopy);
        // Needed for a kept point, which the call above does not move. That call also ensures the
        // pointer is not null.
        RestartPoint()->SetPosition(dataCopy.playerData.position);
        SetIsComplete(true);
        if (complete) complete();
        return;
    }
    if (_spawning) return;  // the heroine being made will be placed at the level she arrives in
    // Set before the request, so that another Load in the meantime does not spawn a second
    // heroine.
    _spawning = true;
    // The callback can outlive this loader, so it carries a token and tests it before touching any
    // member.
    engine::Assets::SpawnLater(kPlayerTemplate, nullptr,
                               [this, alive = _alive.Token(),
                                complete = std::move(complete)](engine::SceneObject* made) {
                                   if (!alive) return;
                                   // Cleared before the result is judged, so that after a failed
                                   // spawn the next Load can try again.
                                   _spawning = false;
                                   // Having an object is not enough: the template must also have
                                   // brought a registered heroine. On failure the loader stays
                                   // incomplete and does not call back.
                                   if (!made || !PlayerCharacter::Instance()) {
                                       engine::Log::Error("The heroine cannot be made from template \"Player\"");
                                       return;
                                   }
                                   // Read from the manager now rather than captured at the
                                   // request, since the level may have changed while she was being
                                   // made.
                                   const StageDataCopy& level = _manager.StageDataCopy();
                                   MakeRestartPoint(level);
                                   RestartPoint()->SetPosition(level.playerData.position);
                                   PlaceCharacter(level);
                                   SetIsComplete(true);
                                   if (complete) complete();
                               });
}

}  // namespace stage
