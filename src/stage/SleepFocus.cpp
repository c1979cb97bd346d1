/*
 * Builds one box around what must stay awake, growing it with each thing held. The first hold sets
 * the box and later ones only widen it, so the result is empty only when nothing was held.
 */
#include "stage/SleepFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "player/PlayerCharacter.h"

namespace stage {

std::optional<ObjectPoolSystem::RegionSleep::Area> SleepFocus::Now() {
    engine::Camera* camera = camera_.Get();
    if (!camera || !camera->IsRunning()) {
        camera = engine::SceneManager::FindFirst<engine::Camera>();
        camera_ = camera;
    }
    std::optional<ObjectPoolSystem::RegionSleep::Area> area;
    const auto hold = [&area](engine::Vector2 min, engine::Vector2 max) {
        if (!area) {
            area = ObjectPoolSystem::RegionSleep::Area{min, max};
            return;
        }
        area->min = {std::min(area->min.x, min.x), std::min(area->min.y, min.y)};
        area->max = {std::max(area->max.x, max.x), std::max(area->max.y, max.y)};
    };
    if (camera) {
        const engine::Vector3 at = camera->GetTransform().Position();
        const engine::Vector2 half = camera->ViewHalfSizeAt(std::fabs(at.z));
        // The half diagonal reaches the view's corners at any roll: a half size of 4 by 3 gives 5,
        // so the box is 10 by 10.
        const float reach = std::hypot(half.x, half.y);
        hold({at.x - reach, at.y - reach}, {at.x + reach, at.y + reach});
    }
    if (const PlayerCharacter* heroine = PlayerCharacter::Instance()) {
        // A single point, so it changes the box only when she is outside the view.
        const engine::Vector3 at = heroine->GetTransform().Position();
        hold({at.x, at.y}, {at.x, at.y});
    }
    return area;
}

}  // namespace stage
