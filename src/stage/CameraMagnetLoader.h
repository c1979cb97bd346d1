#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "stage/IStageDataLoader.h"

namespace engine {
class PolygonCollider;
class SceneObject;
class Transform;
}  // namespace engine
namespace CameraSystem {
class CameraMagnet;
}

namespace stage {

class StageManager;

// Places the camera's magnets, reusing those of earlier levels, and bounds the camera by the
// level's polygon (or frees it when the level has none).
class CameraMagnetLoader : public StageDataLoaderBase {
public:
    explicit CameraMagnetLoader(StageManager& manager);

    void Load(const StageDataCopy& dataCopy, Complete complete) override;
    // "Camera Magnets", made on the first load.
    [[nodiscard]] engine::Transform* Folder() const;
    [[nodiscard]] const std::vector<engine::Ref<CameraSystem::CameraMagnet>>& CameraMagnets() const {
        return _cameraMagnets;
    }

private:
    StageManager& _manager;
    engine::Ref<engine::SceneObject> _cameraMagnetFolder;
    engine::Ref<engine::PolygonCollider> _confinderBound;
    std::vector<engine::Ref<CameraSystem::CameraMagnet>> _cameraMagnets;
    bool _boundGiven = false;
};

}  // namespace stage
