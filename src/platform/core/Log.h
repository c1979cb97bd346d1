#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
    long long frame;  // the engine frame count when written
};

// The engine log: info, warnings and errors go to stderr, to the log file once one is opened,
// to any listeners (tests capture through one) and to a ring of recent entries that the
// in-game log viewer lists. Every line is made Printable first: log lines quote file contents.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not echoed to stderr (they still reach file and listeners).
    static void SetStderrLevel(LogLevel level);
    // Appends to the file; a file that cannot be opened is reported once and skipped.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();

    using Listener = std::function<void(const LogEntry&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    static std::vector<LogEntry> Recent();
    static constexpr std::size_t kRecentCapacity = 512;
};

// Collects what is logged while it lives; tests read it back. A test holding one expects the
// errors logged meanwhile (the test run fails on any other error).
class LogCapture {
public:
    [[nodiscard]] static bool AnyLive();

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<LogEntry>& Entries() const { return entries_; }
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] bool Contains(LogLevel level, std::string_view fragment) const;
    [[nodiscard]] int Count(LogLevel level) const;

private:
    std::vector<LogEntry> entries_;
    int listener_;
};

std::string_view ToString(LogLevel level);

// `text` safe for a terminal: control bytes and bytes that are not UTF-8 become \xNN, so a
// damaged file quoted in a message cannot move the cursor, recolour or garble the terminal.
[[nodiscard]] std::string Printable(std::string_view text);

}  // namespace engine
