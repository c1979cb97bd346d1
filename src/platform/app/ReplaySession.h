#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/CommandLine.h"
#include "platform/input/InputPlayback.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/PlayerInput.h"

namespace engine {

// The run's recorded input: plays an --input script on the frames it names, and writes the
// player's presses to the --record file when told the run has ended.
class ReplaySession {
public:
    // Null with `error` set when the script cannot be read; an empty session when neither flag
    // was given.
    static std::unique_ptr<ReplaySession> Begin(const LaunchOptions& options, std::string& error);
    ~ReplaySession() = default;
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Writes the recording, if one is kept; false, after a logged error naming the file, when
    // it could not be written whole.
    [[nodiscard]] bool Finish();

    // The assist fields of the played script's assist line, when it has one.
    [[nodiscard]] const std::optional<LaunchOptions>& ScriptAssists() const { return scriptAssists_; }
    // The assists the recording is made with ("speed=70,air-jump"), written as its assist line;
    // empty writes none.
    void SetRecordedAssists(std::string assists) { recordedAssists_ = std::move(assists); }

private:
    ReplaySession() = default;

    std::optional<InputPlayback> playback_;
    // A wrapper of its own hears every device, so presses are recorded whoever acts on them.
    std::unique_ptr<PlayerInput> watched_;
    std::unique_ptr<InputRecorder> recorder_;
    std::filesystem::path recordTo_;
    std::optional<LaunchOptions> scriptAssists_;
    std::string recordedAssists_;
};

}  // namespace engine
