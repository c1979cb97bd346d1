/*
 * Casts a short ray down from the object and turns the tag of the collider it hits into the key of
 * the sound to play.
 */
#include "player/FootstepSoundPlayer.h"

#include <string_view>

#include "sound/SFXPlayer.h"
#include "core/CachePool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Transform.h"

namespace {

constexpr std::array<std::string_view, 7> kSurfaces{CachePool::tag_snow, CachePool::tag_hardMetal, CachePool::tag_grass,
                                                    CachePool::tag_metal, CachePool::tag_ice, CachePool::tag_water,
                                                    CachePool::tag_brick};

}  // namespace

void FootstepSoundPlayer::PlayFootstepSound() {
    SFXPlayer* player = footstepSoundPlayer.Get();
    if (!player) return;
    // The ray starts one unit above the position and is 1.5 long, so it reaches 0.5 below; ground
    // level with the position still lies ahead of it.
    const engine::Vector3 origin = GetTransform().Position() + engine::Vector3{0, 1, 0};
    std::string_view key = CachePool::tag_untagged;
    if (engine::PhysicsWorld::Raycast(origin, {0, -1, 0}, 1.5f, _footstepRayHits, footstepLayerMask) > 0) {
        const std::string& tag = _footstepRayHits[0].collider->Tag();
        for (std::string_view surface : kSurfaces) {
            if (tag == surface) key = surface;
        }
    }
    player->PlayByKey(key);
}
