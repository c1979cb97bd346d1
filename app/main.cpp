#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Preflight.h"
#include "TraceOutput.h"
#include "content/Content.h"
#include "content/scenes/TitleScene.h"
#include "core/GameManager.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Display.h"
#include "platform/app/ReplaySession.h"
#include "settings/RunAssists.h"
#include "platform/app/RunLoop.h"
#include "platform/app/Startup.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/render/FlashMeter.h"
#include "platform/scene/SceneManager.h"
#include "records/RecordReport.h"
#include "settings/PlayerSettings.h"
#include "stage/LevelRun.h"
#include "stage/LevelStart.h"

namespace {

void OnSignal(int) { engine::RunLoop::RequestQuit(); }

// Where this program's file is, whatever the working folder or how it was started (argv[0] is
// a bare name when found through PATH).
std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::absolute(argv0, ec) : self;
}

void Say(const std::string& line) { std::fprintf(stderr, "wisprun: %s\n", engine::Printable(line).c_str()); }

// Saves what the display keeps and closes the services; gives back `code`.
int CloseDown(int code) {
    engine::SaveDisplaySettings();
    // Objects that outlive scenes go now, while the engine state they leave is still there.
    engine::ResetRegistry::ResetAll();
    engine::CloseDisplay();
    engine::StopServices();
    return code;
}

// What a run holds from its checks to its summary. In the browser the loop ends in a later
// animation frame, after Play's frame is gone, so it lives on the heap; Close lets go of the parts
// in the order a frame's locals would go.
struct RunParts {
    std::optional<launch::TraceOutput> trace{std::in_place};
    std::unique_ptr<engine::ReplaySession> replay;
    std::unique_ptr<stage::LevelRun> run;
    void Close() {
        run.reset();
        replay.reset();
        trace.reset();
    }
};

// Everything after the services are up, ending with CloseDown; a bad argument found against the
// game data or the disk gives 2; a level that could not be loaded, or a screenshot, trace or recording that could not
// be written after all gives 1.
int Play(const engine::LaunchOptions& options) {
    std::string error = launch::CheckAssetsFolder(options);
    const auto start = error.empty() ? stage::PrepareLevelStart(options, error) : std::nullopt;
    if (start) error = launch::CheckScreenshotPath(options);
    const auto parts = std::make_shared<RunParts>();
    launch::TraceOutput& trace = *parts->trace;
    if (start && error.empty() && options.trace) trace.Open(*options.trace, error);
    if (start && error.empty() && options.flashLog && !engine::FlashMeter::OpenLog(*options.flashLog)) {
        error = "--flash-log: cannot write " + options.flashLog->string();
    }
    if (start && error.empty() && options.soundLog) error = engine::SoundLog::Open(*options.soundLog);
    parts->replay = start && error.empty() ? engine::ReplaySession::Begin(options, error) : nullptr;
    if (!parts->replay) {
        Say(error);
        parts->Close();
        return CloseDown(2);
    }

    content::RegisterContent();
    settings::PlayerSettings::Restore();
    settings::RunAssists::Add(options);
    // A replay plays with the assists it was recorded with, and a recording keeps its own.
    if (const auto& assists = parts->replay->ScriptAssists()) settings::RunAssists::Replace(*assists);
    parts->replay->SetRecordedAssists(settings::RunAssists::InForce());
    if (options.scene && !engine::SceneManager::IsRegistered(*options.scene)) {
        Say("--scene: there is no scene named \"" + *options.scene + "\"");
        parts->Close();
        return CloseDown(2);
    }

    parts->run = std::make_unique<stage::LevelRun>(
        trace.Sink(), options.untilClear ? [] { engine::RunLoop::RequestQuit(); } : std::function<void()>());
    // A level asked for starts at once, skipping the title; otherwise the game opens on it.
    const bool levelChosen = options.level || options.levelFile;
    engine::SceneManager::Load(content::kFirstScene, engine::LoadMode::Single,
                               [start = *start, scene = options.scene, levelChosen](bool) {
                                   if (scene) {
                                       GameManager::LoadScene(*scene, 0);
                                   } else if (levelChosen) {
                                       stage::StartLevelAt(start.chapter, start.level, start.checkpoint);
                                   } else {
                                       GameManager::LoadScene(content::kTitleScene, 0);
                                   }
                               });

    const auto frames = options.untilClear ? options.maxFrames.value_or(engine::kDefaultMaxFrames) : options.frames;
    // In the browser the loop ends in a later animation frame, which calls this then.
    const auto finish = [parts, screenshot = options.screenshot, levelChosen](const engine::RunLoop::Outcome& ran) {
        engine::Log::Info("Stopped after " + std::to_string(ran.frames) + " frames");
        const bool traced = parts->trace->Finish();
        engine::FlashMeter::CloseLog();
        engine::SoundLog::Close();
        const bool recorded = parts->replay->Finish();
        const bool screenshotMissing = screenshot && !ran.screenshotWritten;
        if (screenshotMissing) Say("--screenshot: " + screenshot->string() + " was not written");
        const bool levelMissing = levelChosen && parts->run->LevelUnavailable();
        if (levelMissing) Say("the chosen level could not be loaded");
        Say(parts->run->Summary());
        parts->Close();
        return CloseDown(screenshotMissing || !traced || !recorded || levelMissing ? 1 : 0);
    };
    return engine::RunLoop::RunThen(frames, options.screenshot, finish);
}

// --records and --export-best: read the save folder's records, answer and quit.
int Report(const engine::LaunchOptions& options) {
    if (options.records) {
        std::fputs(records::RecordTableText().c_str(), stdout);
        return 0;
    }
    std::string error, note;
    if (!records::ExportBest(options.exportBest->chapter, options.exportBest->level, *options.exportBestTo, error,
                             note)) {
        Say(error);
        return 1;
    }
    if (!note.empty()) Say(note);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const engine::ParsedCommandLine parsed = engine::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "wisprun: %s\n\n%s", engine::Printable(parsed.error).c_str(), engine::UsageText().c_str());
        return 2;
    }
    const engine::LaunchOptions& options = parsed.options;
    if (options.help) {
        std::fputs(engine::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("wisprun %s\n", WISPRUN_VERSION);
        return 0;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine::StartServices(options, ExecutablePath(argv[0]));
    if (options.records || options.exportBest) {
        const int code = Report(options);
        engine::ResetRegistry::ResetAll();
        engine::StopServices();
        return code;
    }
    engine::OpenDisplay(options);
    return Play(options);
}
