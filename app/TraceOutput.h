#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "stage/LevelRun.h"

namespace launch {

// The --trace destination: a file of our own, or standard output for "-". Every write is
// checked; the first that fails is logged naming the file, and the rest of the trace is dropped.
class TraceOutput {
public:
    bool Open(const std::string& path, std::string& error);
    // Writes through this output, which must outlive the sink.
    [[nodiscard]] stage::LevelRun::TraceSink Sink();
    // Flushes and closes; false when any of the trace was lost.
    [[nodiscard]] bool Finish();

private:
    void Fail();

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> owned_;
    std::FILE* file_ = nullptr;
    std::string name_;
    bool failed_ = false;
};

}  // namespace launch
