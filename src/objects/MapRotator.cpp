#include "objects/MapRotator.h"

#include <cmath>
#include <utility>

#include "core/GameManager.h"
#include "core/UUtil.h"
#include "effects/PostProcessingController.h"
#include "objects/FolderTurn.h"
#include "platform/core/ResetRegistry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/EffectSettings.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "player/PlayerCharacter.h"
#include "sound/SFXPlayer.h"
#include "stage/StageManager.h"

namespace {

struct ClassState {
    FolderTurn turns;
    engine::Tween runTween;  // the pulse of a run whose turn has not started yet
};

ClassState& State() {
    static ClassState state;
    return state;
}

const bool kRegistered = engine::ResetRegistry::Register("MapRotator", [] {
    State().turns.Clear();
    State().runTween.Discard();
    State().runTween = {};
});

bool IsUpright(engine::Quaternion rotation) { return std::abs(rotation.w) >= 1.0f - 1e-6f; }

engine::Transform* LevelFolder() {
    stage::StageManager* manager = stage::StageManager::Instance();
    return manager ? manager->Folder() : nullptr;
}

// The middle of her body: the floor under her feet becomes a wall beside her, not one through her.
engine::Vector3 PivotAt(const engine::Transform& folder) {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return folder.Position();
    const engine::CapsuleCollider* body = character->Collider();
    return character->Transform().Position() + (body ? body->Centre() : engine::Vector3{});
}

float TurnSeconds() { return MapRotator::kTurnSeconds * engine::EffectSettings::Current().RollStretch(); }

}  // namespace

FolderTurn& MapRotator::Turns() { return State().turns; }

bool MapRotator::RunUnderWay() { return State().runTween.IsAlive() || Turns().TurningBy(); }

engine::Vector3 MapRotator::GetEndValue(Direction direction) {
    switch (direction) {
        case Direction::Left90: return {0, 0, 90};
        case Direction::Right90: return {0, 0, -90};
        case Direction::Left180: return {0, 0, 180};
        case Direction::Right180: return {0, 0, -180};
    }
    return {0, 0, 90};
}

void MapRotator::OnCreate() {
    ReusableObject::OnCreate();
    sfxPlayer_ = Object().Find<SFXPlayer>();
}

void MapRotator::OnTriggerEnter(engine::Collider&) { Run(); }

void MapRotator::Run() {
    FolderTurn& turns = Turns();
    // The flag every map rotator shares: two touched in one step must not turn the level twice.
    if (IsUsed() || turns.Busy() || turns.Turning()) return;
    PlayerCharacter* character = PlayerCharacter::Instance();
    const stage::StageManager* manager = stage::StageManager::Instance();
    if (!manager || !manager->Folder() || !character || character->NowInFly()) return;
    // Met with the exit: the turn would outlast the level and turn the next one.
    if (manager->NowCleared()) return;
    if (SFXPlayer* sounds = sfxPlayer_.Get()) sounds->PlayByIndex(0);
    GameManager::SetPause(true);
    SetIsUsed(true);
    turns.SetBusy(true);
    const engine::Ref<MapRotator> self(this);
    const Direction turn = direction;
    if (auto* effects = PostProcessingController::Instance()) {
        effects->Chromatic(kPulseSeconds, 1, engine::Ease::Linear, true, {}, true);
        State().runTween = effects->DistortLens(kPulseSeconds, 0.5f, engine::Ease::QuadraticOut, true, true,
                                                [self, turn] { StartTurn(self, turn); });
    }
    // With no screen to pulse the turn comes at once.
    if (!State().runTween.IsAlive()) StartTurn(self, turn);
}

void MapRotator::StartTurn(engine::Ref<MapRotator> self, Direction direction) {
    State().runTween = {};
    // The game goes on and the flags come down even if the level has gone meanwhile.
    auto release = [self] {
        GameManager::SetPause(false);
        UUtil::WaitTime(
            kCoolSeconds,
            [self] {
                Turns().SetBusy(false);
                if (MapRotator* rotator = self.Get()) rotator->SetIsUsed(false);
            },
            false);
    };
    engine::Transform* folder = LevelFolder();
    if (!folder) {
        release();
        return;
    }
    Turns()
        .TurnBy(*folder, PivotAt(*folder), GetEndValue(direction).z, TurnSeconds(), engine::TweenClock::RealFrame)
        .WhenDone(std::move(release));
}

void MapRotator::ResetRotate(std::function<void()> complete) {
    engine::Transform* folder = LevelFolder();
    if (!folder || (IsUpright(folder->Rotation()) && !RunUnderWay())) {
        if (complete) complete();
        return;
    }
    // The pulse ends now and its turn starts; the turn back below waits for it (game time).
    if (State().runTween.IsAlive()) State().runTween.Finish();
    Turns()
        .TurnUpright(*folder, PivotAt(*folder), TurnSeconds(), engine::TweenClock::GameFrame)
        .WhenDone([complete = std::move(complete)] {
            if (complete) complete();
        });
}
