#pragma once

#include "platform/scene/LifeGuard.h"
#include "platform/scene/Ref.h"
#include "stage/IStageDataLoader.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace stage {

class StageManager;

// Puts the heroine at the level's start, making her from the "Player" template the first
// time, and keeps the level-start restart point.
class PlayerDataLoader : public StageDataLoaderBase {
public:
    explicit PlayerDataLoader(StageManager& manager);

    void Load(const StageDataCopy& dataCopy, Complete complete) override;
    [[nodiscard]] engine::Transform* RestartPoint() const;

private:
    void PlaceCharacter(const StageDataCopy& dataCopy);
    void MakeRestartPoint(const StageDataCopy& dataCopy);

    StageManager& _manager;
    engine::Ref<engine::SceneObject> _restartPoint;
    bool _spawning = false;
    engine::LifeGuard _alive;  // the heroine may arrive after the loader is gone
};

}  // namespace stage
