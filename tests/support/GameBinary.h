#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

// The game binary run as a script runs it: its exit code, standard output and standard error.
struct GameOutcome {
    int code = -1;
    std::string out;
    std::string err;

    // The summary: the last line of standard error.
    [[nodiscard]] std::string Summary() const {
        std::string text = err;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text.substr(text.find_last_of('\n') + 1);
    }
};

inline std::string ShellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// The shell command that runs the game headless and mute with its save folder in `folder`,
// which also takes its output.
inline std::string GameCommand(const std::filesystem::path& folder, const std::vector<std::string>& args) {
    std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_LOGLEVEL=0 " + ShellQuoted(WISPRUN_GAME) +
                          " --headless --mute --save-dir " + ShellQuoted((folder / "save").string());
    for (const std::string& arg : args) command += " " + ShellQuoted(arg);
    return command + " >" + ShellQuoted((folder / "out.txt").string()) + " 2>" +
           ShellQuoted((folder / "err.txt").string()) + " </dev/null";
}

inline GameOutcome Outcome(const std::filesystem::path& folder, int status) {
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(folder / "out.txt"),
            ReadWholeFile(folder / "err.txt")};
}

// Runs the game to its end.
inline GameOutcome RunGame(const std::filesystem::path& folder, const std::vector<std::string>& args) {
    return Outcome(folder, std::system(GameCommand(folder, args).c_str()));
}

// The game running in the background, for tests that act on it while it runs (signals).
class RunningGame {
public:
    RunningGame(std::filesystem::path folder, const std::vector<std::string>& args) : folder_(std::move(folder)) {
        const std::string command = "exec env " + GameCommand(folder_, args);  // the shell becomes the game
        pid_ = fork();
        if (pid_ == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~RunningGame() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    [[nodiscard]] pid_t Pid() const { return pid_; }
    [[nodiscard]] std::string ErrSoFar() const { return ReadWholeFile(folder_ / "err.txt"); }

    // Waits until standard error holds `text`, for at most `limit`.
    bool WaitForErr(const std::string& text, std::chrono::milliseconds limit) const {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            if (ErrSoFar().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Waits for the game to end, for at most `limit`; nothing when it is still running then.
    std::optional<GameOutcome> Finish(std::chrono::milliseconds limit) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return Outcome(folder_, status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }

private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
};

}  // namespace testsupport
