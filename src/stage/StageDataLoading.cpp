/*
 * Finds a chapter's levels, either through callbacks or by reading the files at once. The callback
 * path reads the chapter's list, starts one load for each listed level, and lets a shared
 * PendingContainer hand over the full container, or null if a level failed. The blocking functions
 * fill an error string instead. One level file can stand in for a chapter: PlayLevelFileAsChapter
 * stores it in a static that a reset clears, and loading, counting and reading by chapter look
 * there first.
 */
#include "stage/StageDataLoading.h"

#include <cstddef>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/runtime/Engine.h"
#include "stage/StageDataJson.h"

namespace stage {
namespace {

constexpr std::string_view kAssetSuffix = ".asset";

// A level file played in a chapter's place.
struct ChapterOverride {
    std::int32_t chapter = 0;
    std::shared_ptr<const StageEditor::StageDataContainer> container;
    bool keepsProgress = false;
};

// Built on first use, so it does not depend on the order in which static objects are set up.
std::optional<ChapterOverride>& Override() {
    static std::optional<ChapterOverride> chosen;
    return chosen;
}

const bool kResetRegistered = engine::ResetRegistry::Register("StageDataLoading", [] { Override().reset(); });

// The pointer leads into the static and dies with a reset or a new override, so use it at once and
// copy the container pointer for anything that runs later.
const ChapterOverride* OverrideOf(std::int32_t chapter) {
    const auto& chosen = Override();
    return chosen && chosen->chapter == chapter ? &*chosen : nullptr;
}

// Writes the error only on failure and never clears it, so callers that test for an empty error
// must start with one.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {  // syntax errors, and numbers beyond a double
        error = file.string() + " is not valid JSON: " + e.what();
        return std::nullopt;
    }
}

std::string AssetNameOf(std::string_view address) {
    // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
    // text. "StageDatas/Chapter1/Level0.asset" becomes "Level0".
    std::string_view name = address.substr(address.find_last_of('/') + 1);
    if (name.ends_with(kAssetSuffix)) name.remove_suffix(kAssetSuffix.size());
    return std::string(name);
}

// The levels of one container as they arrive; the last arrival hands the container over.
struct PendingContainer {
    std::string address;
    std::shared_ptr<StageEditor::StageDataContainer> container;
    // Levels still to answer, counting failures as answers; it must hold the full count before the
    // first load starts.
    std::size_t waiting = 0;
    std::vector<std::string> failed;
    StageDataContainerDone done;

    void Arrived(std::size_t index, const std::shared_ptr<const StageData>& level) {
        if (level) {
            // Written by index, so the levels keep the list's order whatever order they arrive in.
            // The shared level is copied, replacing the placeholder that held only its name.
            container->dataList[index] = *level;
        } else {
            failed.push_back(container->dataList[index].assetName);
        }
        // A failure does not end the wait, so the error can name all the levels that failed and
        // done is called a single time.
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
    // This is the chapter number stored in the file; the level addresses below use the number the
    // caller asked for.
    pending->container->chapter = listing.chapter;
    pending->waiting = listing.dataList.size();
    pending->done = std::move(done);
    // With no levels, Arrived would never run and the caller would wait forever, so the empty
    // container is handed over here.
    if (listing.dataList.empty()) {
        pending->done(std::move(pending->container));
        return;
    }
    // All the slots are made before any load starts, because Arrived writes to them by index and
    // takes failed names from them.
    for (std::size_t i = 0; i < listing.dataList.size(); ++i) {
        pending->container->dataList.emplace_back().assetName = listing.dataList[i];
    }
    for (std::size_t i = 0; i < listing.dataList.size(); ++i) {
        // Each callback holds a share of the pending record, which keeps it alive until the last
        // level has answered.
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
    if (const ChapterOverride* chosen = OverrideOf(chapter)) {
        // On a later frame, as every load answers.
        engine::Engine::RunNextFrame([container = chosen->container, done = std::move(done)] { done(container); });
        return;
    }
    std::string address = ContainerAddress(chapter);
    // The lambda is mutable so that the address and done can be moved onward, which means it may
    // run only once.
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

namespace stage {

bool PlayLevelFileAsChapter(std::int32_t chapter, const std::filesystem::path& file, std::string& error,
                            bool keepsProgress) {
    const auto json = ReadJsonFile(file, error);
    if (!json) return false;
    std::optional<StageData> level;
    {
        // The inner block ends the capture before the info line below is logged.
        const engine::LogCapture why;  // the reader logs what is wrong; the caller hears it too
        level = ReadStageData(*json, file.string());
        if (!level) {
            // On failure the reader's error is the last thing it logs, so the last entry holds the
            // reason.
            error = why.Entries().empty() ? file.string() + " is not a level" : why.Entries().back().text;
            return false;
        }
    }
    std::string name = file.filename().string();
    // Drops the 5 characters of ".json" first, then AssetNameOf drops ".asset", so both
    // "Level0.json" and "Level0.asset.json" give "Level0".
    if (name.ends_with(".json")) name.resize(name.size() - 5);
    level->assetName = AssetNameOf(name);
    auto container = std::make_shared<StageEditor::StageDataContainer>();
    container->chapter = chapter;
    container->dataList.push_back(std::move(*level));
    // Set only once the file has been read in full, so a bad file leaves the earlier override in
    // force. There is one slot: a new override replaces the old one even if it was for another
    // chapter.
    Override() = ChapterOverride{chapter, std::move(container), keepsProgress};
    engine::Log::Info("Chapter " + std::to_string(chapter) + " plays the level file " + file.string() +
                      (keepsProgress ? "" : "; its clears change no progress"));
    return true;
}

bool ClearsKeepProgress(std::int32_t chapter) {
    const ChapterOverride* chosen = OverrideOf(chapter);
    return !chosen || chosen->keepsProgress;
}

std::optional<std::size_t> ChapterLevelCount(std::int32_t chapter, std::string& error) {
    // The count comes from the list alone, so a listed level that cannot be read is still counted.
    if (const ChapterOverride* chosen = OverrideOf(chapter)) return chosen->container->dataList.size();
    const std::string address = ContainerAddress(chapter);
    const auto file = engine::Assets::FileOf(address);
    if (!file) {
        error = "there is no chapter " + std::to_string(chapter) + " (no \"" + address + "\" in the game data)";
        return std::nullopt;
    }
    const auto json = ReadJsonFile(*file, error);
    if (!json) return std::nullopt;
    const auto listing = ReadStageDataContainer(*json, address);
    if (!listing) {
        error = "the level list \"" + address + "\" cannot be read";
        return std::nullopt;
    }
    return listing->dataList.size();
}

std::optional<StageData> ReadChapterLevel(std::int32_t chapter, std::size_t index, std::string& error) {
    if (const ChapterOverride* chosen = OverrideOf(chapter)) return chosen->container->dataList.at(index);
    const std::string containerAddress = ContainerAddress(chapter);
    const auto containerFile = engine::Assets::FileOf(containerAddress);
    // Each step runs only if the one before gave a result, so the single test below covers a
    // missing file, bad JSON and a bad list.
    const auto containerJson = containerFile ? ReadJsonFile(*containerFile, error) : std::nullopt;
    const auto listing = containerJson ? ReadStageDataContainer(*containerJson, containerAddress) : std::nullopt;
    if (!listing || index >= listing->dataList.size()) {
        // A message already set by ReadJsonFile is more exact and is kept; this holds only if the
        // caller passed in an empty string.
        if (error.empty()) error = "the level list \"" + containerAddress + "\" cannot be read";
        return std::nullopt;
    }
    const std::string address = LevelAddress(chapter, listing->dataList[index]);
    const auto file = engine::Assets::FileOf(address);
    const auto json = file ? ReadJsonFile(*file, error) : std::nullopt;
    if (!json) {
        if (error.empty()) error = "there is no level \"" + address + "\" in the game data";
        return std::nullopt;
    }
    std::optional<StageData> level = ReadStageData(*json, address);
    if (!level) {
        error = "the level \"" + address + "\" cannot be read";
        return std::nullopt;
    }
    level->assetName = listing->dataList[index];
    return level;
}

}  // namespace stage
