/*
 * Fills a level with pooled objects. Load puts every earlier copy to sleep, places at once the
 * records whose template already has a pool, and requests the other templates. Each arrival makes
 * its pool, places its record and is counted. When the arrivals match the requests, the placed
 * objects are handed to the region sleeper and the load completes. From then on a system in the
 * input phase updates the regions around the current focus.
 */
#include "stage/MapDataLoader.h"

#include <array>
#include <utility>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "stage/StageManager.h"

namespace stage {

MapDataLoader::MapDataLoader(StageManager& manager) : _manager(manager) {
    manager.AddDataLoader(*this);
    // Before the frame's hooks, so a cell woken for this frame's focus runs them this frame.
    _regionSystem = engine::Engine::AddSystem(engine::FramePhase::Input, [this] {
        // Without a focus the regions are left as they are.
        if (const auto focus = _focus.Now()) _regions.Update(*focus);
    });
}

// The system's callback uses this object, so it must be removed before the members are destroyed.
MapDataLoader::~MapDataLoader() { engine::Engine::RemoveSystem(_regionSystem); }

ObjectPoolSystem::ObjectPool<ReusableObject>* MapDataLoader::PoolOf(const std::string& key) const {
    const auto it = _objectDataDict.find(key);
    return it == _objectDataDict.end() ? nullptr : it->second.get();
}

void MapDataLoader::CheckComplete(const Complete& complete) {
    // Reached at the end of Load and after each arrival that belongs to it. Only the call that
    // finds no request outstanding builds the regions, so they are built from the full set of
    // placements.
    if (_asyncRequest != _asyncComplete) return;
    const std::array<engine::Transform*, 2> folders{_manager.Folder(), _manager.NegativeMapFolder()};
    _regions.Build(_placed, folders);
    _placed.clear();
    SetIsComplete(true);
    if (complete) complete();
}

void MapDataLoader::Place(Pool& pool, const ObjectData& objectData) {
    const std::size_t options = objectData.optionValues.size();
    if (options < objectData.tDatas.size()) {
        engine::Log::Error("Level " + _manager.LevelLabel() + ": template \"" + objectData.objectTemplate.id +
                           "\" has " + std::to_string(objectData.tDatas.size()) + " placements but " +
                           std::to_string(options) + " options; the rest use no options");
    }
    for (std::size_t j = 0; j < objectData.tDatas.size(); ++j) {
        ReusableObject* copy = pool.Get();
        // The copies placed so far stay, and the load goes on with the next record.
        if (!copy) return;  // logged by the pool
        copy->Reuse(objectData.tDatas[j]);
        // Pooled copies may carry settings from an earlier placement, so a placement without
        // options is given defaults explicitly.
        copy->SetOptionValue(j < options ? objectData.optionValues[j] : OptionValue{});
        _placed.emplace_back(copy->Object());
    }
}

void MapDataLoader::Load(const StageDataCopy& dataCopy, Complete complete) {
    _asyncRequest = 0;
    _asyncComplete = 0;
    // Marks the requests of an earlier load as stale, so that their arrivals place nothing in this
    // level.
    ++_generation;
    // An earlier load that never completed leaves its placements here; they must not enter this
    // level's regions.
    _placed.clear();
    // Goes through all pools, including those of templates the new level does not name, whose
    // objects would otherwise remain in play.
    for (Pool* pool : _poolsInOrder) {
        for (const engine::Ref<ReusableObject>& copy : pool->PooledObjectList()) {
            if (ReusableObject* object = copy.Get()) object->Sleep();
        }
    }
    _regions.WakeAll();  // after the sleep, so nothing asleep catches up
    for (const ObjectData& objectData : dataCopy.objectDatas) {
        const std::string& key = objectData.objectTemplate.id;
        if (Pool* pool = PoolOf(key)) {
            Place(*pool, objectData);
            continue;
        }
        ++_asyncRequest;
        // The record and the generation are captured by value, because both may have changed by
        // the time the template arrives. The token tells the callback whether this loader still
        // exists, so it must be tested before any member is touched.
        engine::Assets::LoadTemplate(objectData.objectTemplate,
                                     [this, alive = _alive.Token(), objectData, generation = _generation,
                                      complete](engine::SceneObject* prototype) {
                                         if (alive) OnTemplateLoaded(prototype, objectData, generation, complete);
                                     });
    }
    // With every template held, 0 requests equal 0 arrivals and the load completes here. With two
    // still to come, 2 does not equal 0, and the last arrival completes it.
    CheckComplete(complete);
}

void MapDataLoader::OnTemplateLoaded(engine::SceneObject* prototype, const ObjectData& objectData, int generation,
                                     const Complete& complete) {
    // A load of a level already put away still keeps its pool, but places nothing.
    const bool current = generation == _generation;
    const std::string& key = objectData.objectTemplate.id;
    Pool* pool = PoolOf(key);
    ReusableObject* source = prototype ? prototype->Find<ReusableObject>() : nullptr;
    // Two new records of one template each request it: the first arrival makes the pool, and the
    // second finds it here and places from it.
    if (pool) {
        engine::Log::Error("Level " + _manager.LevelLabel() + " names template \"" + key +
                           "\" in more than one record; all its placements are placed");
    } else if (!source) {
        // Assets has logged an unknown template; a template without the level-object part is ours to name.
        if (prototype) {
            engine::Log::Error("Level " + _manager.LevelLabel() + ": template \"" + key +
                               "\" is not a level object; its placements are left out");
        } else {
            engine::Log::Error("Level " + _manager.LevelLabel() + ": template \"" + key +
                               "\" cannot be loaded; its placements are left out");
        }
    } else {
        const int count = static_cast<int>(objectData.tDatas.size());
        auto made = std::make_unique<Pool>(*source, count, true, nullptr, false);
        if (engine::Transform* folder = made->Folder()) {
            // The folder is chosen by the template's name, so renaming a template can move its
            // objects to the other map.
            const bool negative = prototype->Name().find("Negative Map") != std::string::npos;
            folder->SetParent(negative ? _manager.NegativeMapFolder() : _manager.Folder());
        }
        pool = made.get();
        // The dictionary owns the pool and this list only borrows it. Moving the owning pointer
        // does not move the pool, so the address stays good.
        _poolsInOrder.push_back(pool);
        _objectDataDict.emplace(key, std::move(made));
    }
    // Stale arrivals must leave before the count. Otherwise, with 2 requests open, two late
    // arrivals from the level before would complete this load with its own objects absent.
    if (!current) return;
    if (pool) Place(*pool, objectData);
    // Failed templates count as well, or one bad record would keep the level from ever completing.
    ++_asyncComplete;
    CheckComplete(complete);
}

}  // namespace stage
