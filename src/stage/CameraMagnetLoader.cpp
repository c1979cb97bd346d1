/*
 * Sets up a level's camera magnets and the polygon that confines the camera. A load switches off
 * the magnets it has, refills them in order from the level's data and creates more when they run
 * out, so the list never shrinks and spare magnets stay inactive. The polygon collider sits on the
 * magnets' folder and takes new points from a level that has some; the confiner is switched on or
 * off to match.
 */
#include "stage/CameraMagnetLoader.h"

#include "camera/CameraMagnet.h"
#include "camera/CameraSet.h"
#include "core/CachePool.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "stage/StageManager.h"

namespace stage {

CameraMagnetLoader::CameraMagnetLoader(StageManager& manager) : _manager(manager) { manager.AddDataLoader(*this); }

engine::Transform* CameraMagnetLoader::Folder() const {
    engine::SceneObject* folder = _cameraMagnetFolder.Get();
    return folder ? &folder->GetTransform() : nullptr;
}

void CameraMagnetLoader::Load(const StageDataCopy& dataCopy, Complete complete) {
    // Taken before the loop grows the list: indices below it are slots to refill, the rest are
    // appended. With 3 magnets kept and 5 in the data, 0 to 2 are reused and 3 and 4 created.
    const std::size_t count = _cameraMagnets.size();
    if (count > 0) {
        for (const auto& magnet : _cameraMagnets) {
            if (magnet) magnet->Object().Deactivate();
        }
    } else if (!_cameraMagnetFolder) {
        auto& folder = engine::SceneObject::Create("Camera Magnets", _manager.Folder());
        folder.SetLayer(engine::Layers::IndexOf(CachePool::LayerName_TransparentFX));
        _cameraMagnetFolder = engine::Ref<engine::SceneObject>(folder);
    }
    for (std::size_t i = 0; i < dataCopy.cameraMagnetDatas.size(); ++i) {
        const CameraMagnetData& data = dataCopy.cameraMagnetDatas[i];
        CameraSystem::CameraMagnet* magnet = i < count ? _cameraMagnets[i].Get() : nullptr;
        // Also true for a kept slot whose magnet no longer exists; its replacement goes into the
        // same slot, so the list stays in step with the data.
        if (!magnet) {
            auto& object = engine::SceneObject::Create("magnet", Folder());
            magnet = &object.Attach<CameraSystem::CameraMagnet>();
            if (i < count) {
                _cameraMagnets[i] = engine::Ref<CameraSystem::CameraMagnet>(*magnet);
            } else {
                _cameraMagnets.emplace_back(*magnet);
            }
        }
        magnet->shape = static_cast<CameraSystem::MagnetShape>(data.shape);
        magnet->size = data.size;
        magnet->offset = data.offset;
        magnet->GetTransform().SetPosition(data.position);
        magnet->range = data.range;
        magnet->strength = data.strength;
        // Reused magnets were switched off above and come back on only with this level's values in
        // place.
        magnet->Object().Activate();
    }
    CameraSystem::CameraSet* cameraSet = CameraSystem::CameraSet::Instance();
    if (!_confinderBound && _cameraMagnetFolder) {
        auto& bound = _cameraMagnetFolder->Attach<engine::PolygonCollider>();
        bound.SetTrigger(true);  // bounds the camera only; nothing stands on it
        _confinderBound = engine::Ref<engine::PolygonCollider>(bound);
    }
    const bool bounded = !dataCopy.cameraConfinerBound.empty();
    if (engine::PolygonCollider* bound = _confinderBound.Get(); bound && bounded) {
        bound->SetPoints(dataCopy.cameraConfinerBound);
        // Given to the confiner once it has corners: an empty polygon is no bound to follow.
        if (cameraSet && !_boundGiven) cameraSet->SetConfinerBound(*bound);
        // Without a camera set this falls back to false, so the next bounded load that finds one
        // hands the polygon over.
        _boundGiven = cameraSet != nullptr;
    }
    if (cameraSet) cameraSet->SetConfinerActive(bounded);
    SetIsComplete(true);
    if (complete) complete();
}

}  // namespace stage
