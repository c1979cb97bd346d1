#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "stage/IStageDataLoader.h"

namespace engine {
class SceneObject;
}
class ColorFilter;

namespace stage {

class StageManager;

// Places the level's colour filter sprites, copies of the manager's filter template reused
// from level to level.
class ColorFilterLoader : public StageDataLoaderBase {
public:
    explicit ColorFilterLoader(StageManager& manager);

    void Load(const StageDataCopy& dataCopy, Complete complete) override;
    [[nodiscard]] const std::vector<engine::Ref<ColorFilter>>& ColorFilters() const { return _colorFilters; }

private:
    StageManager& _manager;
    std::vector<engine::Ref<ColorFilter>> _colorFilters;
    engine::Ref<engine::SceneObject> _colorFilterFolder;
};

}  // namespace stage
