/*
 * Writes started clips as tab-separated lines to one shared file, which may be standard output.
 * Open first closes what was open before, and Record does nothing while no file is open.
 */
#include "platform/audio/SoundLog.h"

#include <cstdio>

#include "platform/runtime/Time.h"

namespace engine {
namespace {

struct LogFile {
    std::FILE* file = nullptr;
    // True only for a file opened here; standard output must not be closed.
    bool owned = false;
};

LogFile& File() {
    static LogFile file;
    return file;
}

}  // namespace

std::string SoundLog::Open(const std::filesystem::path& path) {
    Close();
    LogFile& f = File();
    if (path == "-") {
        f.file = stdout;
        return {};
    }
    f.file = std::fopen(path.c_str(), "w");
    f.owned = f.file != nullptr;
    return f.file ? std::string() : "--sound-log: cannot write " + path.string();
}

void SoundLog::Close() {
    LogFile& f = File();
    if (f.owned) std::fclose(f.file);
    f = {};
}

bool SoundLog::IsOpen() { return File().file != nullptr; }

void SoundLog::Record(std::string_view clip, std::string_view source) {
    std::FILE* file = File().file;
    if (!file) return;
    // A string view need not end in a zero, so each length is passed along for %.*s.
    std::fprintf(file, "%lld\t%.*s\t%.*s\n", Time::FrameCount(), static_cast<int>(clip.size()), clip.data(),
                 static_cast<int>(source.size()), source.data());
}

}  // namespace engine
