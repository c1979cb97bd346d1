/*
 * Plays the game inside the current process, one run after another. Open makes the session and
 * starts a first run with an empty script; each Begin puts the previous run away through End,
 * empties the save folder, starts the services and loads the boot scene, whose callback starts the
 * level. StepFrame then advances the run by one fixed frame.
 */
#include "headless/Session.h"

#include <system_error>
#include <utility>

#include "core/GameManager.h"
#include "platform/app/Startup.h"
#include "platform/core/ResetRegistry.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneManager.h"
#include "settings/PlayerSettings.h"
#include "stage/CheckpointStart.h"
#include "stage/LevelStart.h"

namespace headless {

std::unique_ptr<Session> Session::Open(Setup setup, std::string& error) {
    if (!setup.options.level && !setup.options.levelFile) {
        error = "a session plays a level: give --level or --level-file";
        return nullptr;
    }
    setup.options.headless = true;
    setup.options.mute = true;
    std::unique_ptr<Session> session(new Session(std::move(setup)));
    // On failure the session is destroyed on return, and its End stops whatever services Begin had
    // started.
    if (!session->Begin(engine::InputScript{}, error)) return nullptr;
    return session;
}

std::filesystem::path Session::ScratchFolder(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path memory = "/dev/shm";
    // The error-code overloads keep a system without this folder from throwing; it gets the
    // temporary folder instead. Only the path is built here.
    return (std::filesystem::is_directory(memory, ec) ? memory : std::filesystem::temp_directory_path(ec)) / name;
}

Session::~Session() { End(); }

void Session::End() {
    run_.reset();
    playback_.reset();
    // Whatever ran before in this process, the run starts from the state a fresh one has.
    engine::ResetRegistry::ResetAll();
    // End runs from Begin and from the destructor, so the flag keeps services from being stopped
    // when none are up.
    if (servicesUp_) engine::StopServices();
    servicesUp_ = false;
}

bool Session::Begin(const engine::InputScript& input, std::string& error) {
    End();
    // Every run from an empty save, as a fresh --save-dir gives the binary.
    std::error_code ec;
    const std::filesystem::path saves = setup_.saveRoot / "save";
    std::filesystem::remove_all(saves, ec);
    std::filesystem::create_directories(saves, ec);
    engine::LaunchOptions options = setup_.options;
    options.saveDir = saves;
    engine::StartServices(options, setup_.executable);
    // Set before the level is prepared, so that a failure there still leaves End to stop the
    // services.
    servicesUp_ = true;
    const auto start = stage::PrepareLevelStart(options, error);
    if (!start) return false;
    settings::PlayerSettings::Restore();
    // The option is a percentage: 80 becomes a factor of 0.8.
    if (options.assistSpeed) GameManager::SetGameSpeed(static_cast<float>(*options.assistSpeed) / 100.0f);
    if (options.assistAirJump) GameManager::SetExtraAirJump(true);
    playback_.emplace(input);
    run_ = std::make_unique<stage::LevelRun>(stage::LevelRun::TraceSink(), std::function<void()>());
    // Each run is a new object, so the stored watcher is handed over again.
    if (watch_) run_->WatchSteps(watch_);
    // The start is copied into the callback, which may run after this function's local is gone.
    engine::SceneManager::Load(setup_.firstScene, engine::LoadMode::Single, [start = *start](bool) {
        stage::StartLevelAt(start.chapter, start.level, start.checkpoint);
    });
    return true;
}

void Session::StepFrame() { engine::Engine::RunFrame(engine::Time::kFrameSeconds); }

void Session::WatchSteps(std::function<void(const stage::TraceSample&)> watch) {
    watch_ = std::move(watch);
    if (run_) run_->WatchSteps(watch_);
}

long long Session::Frame() const { return engine::Time::FrameCount(); }

}  // namespace headless
