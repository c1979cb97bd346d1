#include "platform/app/Startup.h"

#include "platform/assets/Assets.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioPreferences.h"
#include "platform/audio/SoundMixer.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/render/EffectSettings.h"
#include "platform/save/SaveStore.h"

namespace engine {

const char* Version() { return WISPRUN_VERSION; }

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

    // One folder holds all the game reads, so the line below names where every file comes from.
    const std::filesystem::path assets = Assets::LocateRoot(options.assetsDir, executable);
    if (!assets.empty()) {
        Log::Info("Assets from " + assets.string());
    } else if (!options.assetsDir) {  // a missing --assets folder refuses the launch instead
        Log::Error("No asset folder was found; pass --assets DIR");
    }
    Assets::SetRoot(assets);

    // Nobody hears a muted or headless game, so its sounds only keep time.
    AudioDevice::Open({.nullMixer = options.mute || options.headless});
    AudioDevice::SetMuted(options.mute);
    auto mixer = SoundMixer::CreateDefault();
    AudioPreferences::Load(*mixer);
    // A comfort flag on the command line stays on for later runs too.
    EffectSettings effects = EffectSettings::Load();
    if ((options.reduceFlashing && !effects.reduceFlashing) || (options.reduceMotion && !effects.reduceMotion)) {
        effects.reduceFlashing = effects.reduceFlashing || options.reduceFlashing;
        effects.reduceMotion = effects.reduceMotion || options.reduceMotion;
        EffectSettings::Change(effects);
    }
    SoundMixer::SetCurrent(mixer);
    Assets::RegisterShared(kMixerAddress, mixer);
}

void StopServices() {
    AudioDevice::Close();
    Log::CloseFile();
}

}  // namespace engine
