/*
 * Open picks the stream, the sink writes to it and Finish flushes it; file_ is the stream in use,
 * owned_ is set only for a file opened here.
 */
#include "TraceOutput.h"

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace launch {

bool TraceOutput::Open(const std::string& path, std::string& error) {
    if (path == "-") {
        file_ = stdout;
        name_ = "standard output";
        return true;
    }
    owned_.reset(std::fopen(path.c_str(), "w"));
    file_ = owned_.get();
    name_ = path;
    if (!file_) error = "--trace: cannot write " + path;
    return file_ != nullptr;
}

stage::LevelRun::TraceSink TraceOutput::Sink() {
    if (!file_) return {};
    return [this](std::string_view line) {
        if (!failed_ && std::fwrite(line.data(), 1, line.size(), file_) != line.size()) Fail();
    };
}

bool TraceOutput::Finish() {
    if (!file_) return true;
    // Writes are buffered, so a full disk may show only at this flush or the close.
    if (!failed_ && (std::fflush(file_) != 0 || std::ferror(file_))) Fail();
    // Standard output leaves owned_ empty and stays open. The close runs even after a failure, but
    // only the first is logged.
    if (owned_ && std::fclose(owned_.release()) != 0 && !failed_) Fail();
    file_ = nullptr;
    return !failed_;
}

void TraceOutput::Fail() {
    failed_ = true;
    engine::Log::Error("The trace cannot be written to " + name_ + ": " + std::strerror(errno) +
                       "; the rest of it is lost");
}

}  // namespace launch
