/*
 * Turns the launch options into an input playback, an input recording, both or neither, and writes
 * the recording out when the run is over. Begin takes the script text from the options or from a
 * file and parses it into the playback. A failure there fills `error` and returns null, so the
 * caller never gets a half-built session. Finish takes the recorder's script as it stands at that
 * moment, so it belongs after the last frame.
 */
#include "platform/app/ReplaySession.h"

#include <array>
#include <fstream>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

std::unique_ptr<ReplaySession> ReplaySession::Begin(const LaunchOptions& options, std::string& error) {
    std::unique_ptr<ReplaySession> session(new ReplaySession());
    std::optional<std::string> text = options.input;
    // When inline text and a file are both given, the file's text replaces the inline one.
    if (options.inputFile) {
        std::ifstream in(*options.inputFile);
        if (!in) {
            error = "cannot read the input file " + options.inputFile->string();
            return nullptr;
        }
        // Read a piece at a time and no further than the cap, so a huge file is refused at once
        // and a small one costs no more than its size.
        std::string all;
        std::array<char, 65536> piece{};
        // The last read usually comes up short and fails the stream, yet its gcount is still
        // positive, so the tail is kept.
        while (all.size() <= InputScript::kMaxBytes && in.read(piece.data(), piece.size()).gcount() > 0) {
            all.append(piece.data(), static_cast<std::size_t>(in.gcount()));
        }
        if (all.size() > InputScript::kMaxBytes) {
            error = "the input file " + options.inputFile->string() + " holds more than " +
                    std::to_string(InputScript::kMaxBytes) + " bytes, the most a script may hold";
            return nullptr;
        }
        text = std::move(all);
    }
    if (text) {
        std::string why;
        const auto script = InputScript::Parse(*text, why);
        if (!script) {
            error = "the input script cannot be played: " + why;
            return nullptr;
        }
        // Parsed into fresh options, so the launch's own are left alone; the caller fetches these
        // through ScriptAssists.
        if (!script->Assists().empty()) {
            LaunchOptions assists;
            if (!ParseAssistList(script->Assists(), assists)) {
                error = "the input script's assist line takes speed=N (N one of 100, 90, 80, 70, 60 and 50), "
                        "air-jump and safe-ground, joined by commas, not \"" + script->Assists() + "\"";
                return nullptr;
            }
            session->scriptAssists_ = assists;
        }
        session->playback_.emplace(*script);
    }
    if (options.record) {
        session->recordTo_ = *options.record;
        session->watched_ = std::make_unique<PlayerInput>();
        session->watched_->Player.Enable();
        session->watched_->UI.Enable();
        session->recorder_ = std::make_unique<InputRecorder>(*session->watched_);
    }
    return session;
}

bool ReplaySession::Finish() {
    if (!recorder_) return true;
    // A failed open is not tested here: the stream stays failed through the write and the close,
    // so the check after them covers it too.
    std::ofstream out(recordTo_);
    InputScript script = recorder_->Script();
    script.SetAssists(recordedAssists_);
    out << script.ToText() << '\n';
    out.close();  // a full disk shows only on the final flush
    if (!out) {
        Log::Error("The recorded input cannot be written to " + recordTo_.string());
        return false;
    }
    Log::Info("Input recorded to " + recordTo_.string());
    return true;
}

}  // namespace engine
