/*
 * Lays a level's tinted sprites by hiding the copies held from earlier levels, then showing as
 * many as the record asks for and instantiating more when they run out. Copies are never given
 * back, so the held list grows to the largest number a level has needed. The whole load runs
 * inside one call: completion is set and the callback run before it returns.
 */
#include "stage/ColorFilterLoader.h"

#include "effects/ColorFilter.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "stage/StageManager.h"

namespace stage {

ColorFilterLoader::ColorFilterLoader(StageManager& manager) : _manager(manager) { manager.AddDataLoader(*this); }

void ColorFilterLoader::Load(const StageDataCopy& dataCopy, Complete complete) {
    const std::size_t count = _colorFilters.size();
    if (count > 0) {
        for (const auto& filter : _colorFilters) {
            if (filter) filter->Object().Deactivate();
        }
    } else if (!_colorFilterFolder) {
        _colorFilterFolder = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("Color Filters", _manager.Folder()));
    }
    // With 2 copies held and 3 records, records 0 and 1 reuse copies and record 2 gets a new one.
    // With 1 record, copy 1 simply stays hidden.
    for (std::size_t i = 0; i < dataCopy.colorFilterDatas.size(); ++i) {
        const ColorFilterData& data = dataCopy.colorFilterDatas[i];
        ColorFilter* filter = i < count ? _colorFilters[i].Get() : nullptr;
        if (filter) {
            filter->Object().Activate();
        } else {
            ColorFilter* source = _manager.colorFilterTemplate.Get();
            engine::SceneObject* copy =
                source ? engine::Assets::Instantiate(source->Object(), &_colorFilterFolder->GetTransform()) : nullptr;
            filter = copy ? copy->Find<ColorFilter>() : nullptr;
            if (!filter) {
                engine::Log::Error("Level " + _manager.LevelLabel() + " has colour filters but the stage has no filter template");
                // A missing template ends the placing, not the load: completion is still reported
                // below, so the level starts without its remaining filters.
                break;
            }
            _colorFilters.emplace_back(*filter);
        }
        engine::Transform& t = filter->GetTransform();
        t.SetPosition(data.tData.position);
        t.SetRotation(data.tData.rotation);
        t.SetLocalScale(data.tData.scale);
        if (engine::SpriteRenderer* sprite = filter->Sprr()) {
            sprite->SetColor(data.color);
            sprite->SetSortingLayer(data.sortingLayerID);
            sprite->SetOrderInLayer(data.layerOrder);
        }
    }
    SetIsComplete(true);
    if (complete) complete();
}

}  // namespace stage
