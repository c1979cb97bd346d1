#include <csignal>
#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

#include "UI/Fader.h"
#include "content/Content.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Display.h"
#include "platform/app/ReplaySession.h"
#include "platform/app/RunLoop.h"
#include "platform/app/Startup.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace {

void OnSignal(int) { engine::RunLoop::RequestQuit(); }

// Where this program's file is, whatever the working folder or how it was started (argv[0] is
// a bare name when found through PATH).
std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::absolute(argv0, ec) : self;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const engine::ParsedCommandLine parsed = engine::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "wisprun: %s\n\n%s", parsed.error.c_str(), engine::UsageText().c_str());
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
    engine::OpenDisplay(options);
    std::string replayError;
    auto replay = engine::ReplaySession::Begin(options, replayError);
    if (!replay) {
        std::fprintf(stderr, "wisprun: %s\n", replayError.c_str());
        engine::CloseDisplay();
        engine::StopServices();
        return 2;
    }
    content::RegisterContent();
    engine::SceneManager::Load(content::kFirstScene, engine::LoadMode::Single, [](bool) {
        if (UI::Fader* fader = UI::Fader::Instance()) fader->In(1);
    });

    const long long ran = engine::RunLoop::Run(options.frames, options.screenshot);
    engine::Log::Info("Stopped after " + std::to_string(ran) + " frames");
    replay.reset();  // writes the recording
    engine::CloseDisplay();
    engine::StopServices();
    return 0;
}
