#include "platform/app/Startup.h"

#include "platform/assets/Assets.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"

namespace engine {

void StartServices(const LaunchOptions& options, const std::filesystem::path& executable) {
    const std::filesystem::path folder = DataFolder::Resolve(options.saveDir);
    DataFolder::SetCurrent(folder);
    if (!folder.empty()) Log::OpenFile(folder / "wisprun.log");
    Log::Info(std::string("Wisprun ") + WISPRUN_VERSION + " starting; data folder " +
              (folder.empty() ? std::string("none") : folder.string()));
    if (folder.empty()) {
        Log::Error("No data folder could be found or made: progress will not be saved");
    } else {
        SaveStore::OpenMain(folder);
    }

    const std::filesystem::path assets = Assets::LocateRoot(options.assetsDir, executable);
    if (assets.empty()) {
        Log::Error(options.assetsDir ? "The asset folder " + options.assetsDir->string() + " does not exist"
                                     : std::string("No asset folder was found; pass --assets DIR"));
    } else {
        Log::Info("Assets from " + assets.string());
    }
    Assets::SetRoot(assets);
}

}  // namespace engine
