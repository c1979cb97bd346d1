#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

// Runs the game headless and mute with its save folder in `folder`, which also takes its output.
inline GameOutcome RunGame(const std::filesystem::path& folder, const std::vector<std::string>& args) {
    std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_LOGLEVEL=0 " + ShellQuoted(WISPRUN_GAME) +
                          " --headless --mute --save-dir " + ShellQuoted((folder / "save").string());
    for (const std::string& arg : args) command += " " + ShellQuoted(arg);
    const auto out = folder / "out.txt";
    const auto err = folder / "err.txt";
    command += " >" + ShellQuoted(out.string()) + " 2>" + ShellQuoted(err.string()) + " </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(out), ReadWholeFile(err)};
}

}  // namespace testsupport
