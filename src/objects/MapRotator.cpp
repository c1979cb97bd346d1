#include "objects/MapRotator.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/render/EffectSettings.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerCharacter.h"
#include "stage/StageManager.h"

namespace {
constexpr float kResetSeconds = 2;

bool IsUpright(engine::Quaternion rotation) { return std::abs(rotation.w) >= 1.0f - 1e-6f; }
}  // namespace

void MapRotator::ResetRotate(std::function<void()> complete) {
    stage::StageManager* manager = stage::StageManager::Instance();
    engine::Transform* folder = manager ? manager->Folder() : nullptr;
    if (!folder || IsUpright(folder->Rotation())) {
        if (complete) complete();
        return;
    }
    if (PlayerCharacter* character = PlayerCharacter::Instance()) SetFolderCenter(character->Transform().Position());
    engine::Tweens::RotateTo(*folder, engine::Quaternion::Identity(),
                             kResetSeconds * engine::EffectSettings::Current().RollStretch())
        .WithEase(engine::Ease::QuarticInOut)
        .WhenDone([complete = std::move(complete)] {
            if (complete) complete();
        });
}

void MapRotator::SetFolderCenter(engine::Vector3 position) {
    stage::StageManager* manager = stage::StageManager::Instance();
    engine::Transform* folder = manager ? manager->Folder() : nullptr;
    if (!folder) return;
    std::vector<engine::Transform*> children = folder->Children();
    for (engine::Transform* child : children) child->SetParent(nullptr, true);
    folder->SetPosition(position);
    for (engine::Transform* child : children) child->SetParent(folder, true);
}
