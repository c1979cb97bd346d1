#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/LifeGuard.h"
#include "pool/ObjectPool.h"
#include "pool/RegionSleep.h"
#include "pool/ReusableObject.h"
#include "stage/IStageDataLoader.h"
#include "stage/SleepFocus.h"

namespace stage {

class StageManager;

// Places the level objects: copies from one global pool per template, made on the template's
// first use and kept for the levels after. Completes within Load when every template is held.
// Once placed, the objects rest by region (RegionSleep) for as long as the level is in play.
class MapDataLoader : public StageDataLoaderBase {
public:
    explicit MapDataLoader(StageManager& manager);
    ~MapDataLoader() override;
    MapDataLoader(const MapDataLoader&) = delete;
    MapDataLoader& operator=(const MapDataLoader&) = delete;

    void Load(const StageDataCopy& dataCopy, Complete complete) override;
    void CheckComplete(const Complete& complete);

    // The pool of a template by its address, or null.
    [[nodiscard]] ObjectPoolSystem::ObjectPool<ReusableObject>* PoolOf(const std::string& key) const;

private:
    using Pool = ObjectPoolSystem::ObjectPool<ReusableObject>;

    void Place(Pool& pool, const ObjectData& objectData);
    void OnTemplateLoaded(engine::SceneObject* prototype, const ObjectData& objectData, int generation,
                          const Complete& complete);

    StageManager& _manager;
    std::unordered_map<std::string, std::unique_ptr<Pool>> _objectDataDict;
    std::vector<Pool*> _poolsInOrder;  // the order the pools were made, for putting levels away
    int _asyncRequest = 0;
    int _asyncComplete = 0;
    int _generation = 0;  // template loads of an earlier Load must not count toward this one
    engine::LifeGuard _alive;  // templates may arrive after the loader is gone
    std::vector<engine::Ref<engine::SceneObject>> _placed;  // this load's, until the regions are built
    ObjectPoolSystem::RegionSleep _regions;
    SleepFocus _focus;
    int _regionSystem = 0;
};

}  // namespace stage
