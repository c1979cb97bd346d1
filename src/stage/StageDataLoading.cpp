#include "stage/StageDataLoading.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "stage/StageDataJson.h"

namespace stage {
namespace {

constexpr std::string_view kAssetSuffix = ".asset";

std::string AssetNameOf(std::string_view address) {
    std::string_view name = address.substr(address.find_last_of('/') + 1);
    if (name.ends_with(kAssetSuffix)) name.remove_suffix(kAssetSuffix.size());
    return std::string(name);
}

// The levels of one container as they arrive; the last arrival hands the container over.
struct PendingContainer {
    std::string address;
    std::shared_ptr<StageEditor::StageDataContainer> container;
    std::size_t waiting = 0;
    std::vector<std::string> failed;
    StageDataContainerDone done;

    void Arrived(std::size_t index, const std::shared_ptr<const StageData>& level) {
        if (level) {
            container->dataList[index] = *level;
        } else {
            failed.push_back(container->dataList[index].assetName);
        }
        if (--waiting > 0) return;
        if (failed.empty()) {
            done(std::move(container));
            return;
        }
        std::string names;
        for (const std::string& name : failed) names += (names.empty() ? "\"" : ", \"") + name + "\"";
        const char* levels = failed.size() == 1 ? "its level " : "its levels ";
        engine::Log::Error("Level list \"" + address + "\" cannot be loaded: " + levels + names + " did not load");
        done(nullptr);
    }
};

void LoadListedLevels(std::int32_t chapter, std::string address, StageDataContainerFile listing,
                      StageDataContainerDone done) {
    auto pending = std::make_shared<PendingContainer>();
    pending->address = std::move(address);
    pending->container = std::make_shared<StageEditor::StageDataContainer>();
    pending->container->chapter = listing.chapter;
    pending->waiting = listing.dataList.size();
    pending->done = std::move(done);
    if (listing.dataList.empty()) {
        pending->done(std::move(pending->container));
        return;
    }
    for (std::size_t i = 0; i < listing.dataList.size(); ++i) {
        pending->container->dataList.emplace_back().assetName = listing.dataList[i];
    }
    for (std::size_t i = 0; i < listing.dataList.size(); ++i) {
        LoadStageData(LevelAddress(chapter, listing.dataList[i]),
                      [pending, i](std::shared_ptr<const StageData> level) { pending->Arrived(i, level); });
    }
}

}  // namespace

std::string ContainerAddress(std::int32_t chapter) {
    return "StageDatas/Chapter" + std::to_string(chapter) + "/Level Data Container.asset";
}

std::string LevelAddress(std::int32_t chapter, std::string_view levelName) {
    return "StageDatas/Chapter" + std::to_string(chapter) + "/" + std::string(levelName) + std::string(kAssetSuffix);
}

void LoadStageData(std::string address, StageDataDone done) {
    engine::Assets::LoadData(address, [address, done = std::move(done)](const engine::DataLoad& load) {
        if (!load.ok) {  // the asset loader has logged why
            done(nullptr);
            return;
        }
        std::optional<StageData> level = ReadStageData(*load.data, address);
        if (!level) {
            done(nullptr);
            return;
        }
        level->assetName = AssetNameOf(address);
        done(std::make_shared<const StageData>(std::move(*level)));
    });
}

void LoadStageDataContainer(std::int32_t chapter, StageDataContainerDone done) {
    std::string address = ContainerAddress(chapter);
    engine::Assets::LoadData(address, [chapter, address, done = std::move(done)](const engine::DataLoad& load) mutable {
        if (!load.ok) {
            done(nullptr);
            return;
        }
        std::optional<StageDataContainerFile> listing = ReadStageDataContainer(*load.data, address);
        if (!listing) {
            done(nullptr);
            return;
        }
        LoadListedLevels(chapter, std::move(address), std::move(*listing), std::move(done));
    });
}

}  // namespace stage
