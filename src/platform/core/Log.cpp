/*
 * Turns each message into one printable line and passes it to stderr, an optional log file, a
 * bounded list of recent entries and the registered listeners. All of these hang off one static
 * state guarded by a mutex, which Write holds for the first three and lets go before it calls
 * listeners. LogCapture is such a listener: it collects entries for as long as it lives, and its
 * queries search what it collected.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <utility>

#include "platform/core/ResetRegistry.h"
#include "platform/runtime/Time.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;  // audio callbacks from a library thread may log
    LogLevel stderrLevel = LogLevel::Info;
    std::ofstream file;
    std::filesystem::path filePath;
    // A running count, so that a write need not ask the disk for the size.
    std::uintmax_t fileBytes = 0;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int lastListener = 0;
    std::deque<LogEntry> recent;
};

// Built on first use, so logging from another file's static initialiser finds it ready; the
// language makes that first construction thread-safe.
LogState& State() {
    static LogState state;
    return state;
}

// A log file reaching this size is renamed to NAME.1 (the copy before goes) and begun again,
// so a long-lived install keeps at most two files' worth.
constexpr std::uintmax_t kRotateBytes = 1u << 20;

// Under the lock.
void OpenLogFile(LogState& s) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(s.filePath, ec);
    // A file that does not exist yet gives an error here and counts as empty.
    s.fileBytes = ec ? 0 : size;
    if (s.fileBytes >= kRotateBytes) {
        std::filesystem::path older = s.filePath;
        older += ".1";
        std::filesystem::rename(s.filePath, older, ec);
        // When the rename fails the count stays at the limit: the old file is appended to, and the
        // next write tries to rotate again.
        if (!ec) s.fileBytes = 0;
    }
    s.file.open(s.filePath, std::ios::app);
}

// Length of the well-formed UTF-8 sequence starting at `i` (shortest form, no surrogates), or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;  // allowed range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // Narrowing the second byte shuts out longer spellings of smaller code points: e0 a0 80 is
        // U+0800, the first that needs three bytes. After f0 the same holds from 90, which is
        // U+10000.
        if (lead == 0xe0) low = 0xa0;
        // ed a0 would begin the surrogates at U+D800. In the same way f4 8f ends at U+10FFFF, the
        // last code point.
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    // The length test comes first, as it keeps the second byte's read within the text when a
    // sequence is cut short at the end.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
    }
    return length;
}

}  // namespace

// Control bytes and malformed UTF-8 become \x and two hex digits, so a newline turns into \x0a and
// cannot split an entry over two lines. A bad byte is escaped alone, and decoding resumes at the
// one after it.
std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = c >= 0x80 ? Utf8Length(text, i) : 0; length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
            ++i;
        }
    }
    return out;
}

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogEntry entry{level, Printable(text), Time::FrameCount()};
    const std::string& line = entry.text;
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(State().mutex);
        auto& s = State();
        if (level >= s.stderrLevel) {
            // The text is printed by length, while the level's name can be read as a C string
            // because ToString returns literals.
            std::fprintf(stderr, "[%s] %.*s\n", ToString(level).data(), static_cast<int>(line.size()), line.data());
        }
        if (s.file.is_open()) {
            s.file << '[' << ToString(level) << "] " << line << '\n';
            s.file.flush();
            // Three for the brackets and the space, one for the newline: "[info] hi" is 4 + 3 + 2
            // + 1 = 10 bytes.
            s.fileBytes += ToString(level).size() + 3 + line.size() + 1;
            if (s.fileBytes >= kRotateBytes) {
                s.file.close();
                OpenLogFile(s);
            }
        }
        s.recent.push_back(entry);
        if (s.recent.size() > kRecentCapacity) s.recent.pop_front();
        // Copied so they can run after the lock is released; the mutex is not recursive, and a
        // listener that logs would lock it again.
        for (auto& [id, listener] : s.listeners) listeners.push_back(listener);
    }
    // Outside the lock: a listener may log in turn.
    for (auto& listener : listeners) listener(entry);
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

// The inner block releases the lock before Warning, which takes it again through Write. The path
// is kept even on failure, but Write passes over a file that is not open.
bool Log::OpenFile(const std::filesystem::path& file) {
    {
        std::lock_guard lock(State().mutex);
        State().file.close();
        State().filePath = file;
        OpenLogFile(State());
        if (State().file.is_open()) return true;
    }
    Warning("Log file " + file.string() + " cannot be opened; logging to stderr only");
    return false;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    State().file.close();
}

int Log::AddListener(Listener listener) {
    std::lock_guard lock(State().mutex);
    // Ids count up from 1 and are not handed out again after a removal.
    const int id = ++State().lastListener;
    State().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    std::lock_guard lock(State().mutex);
    std::erase_if(State().listeners, [id](const auto& entry) { return entry.first == id; });
}

std::vector<LogEntry> Log::Recent() {
    std::lock_guard lock(State().mutex);
    return {State().recent.begin(), State().recent.end()};
}

namespace {
std::atomic<int> gLiveCaptures{0};
}  // namespace

bool LogCapture::AnyLive() { return gLiveCaptures.load() > 0; }

// The listener holds this object's address and appends to entries_, so the destructor unregisters
// it before the members are destroyed.
LogCapture::LogCapture()
    : listener_(Log::AddListener([this](const LogEntry& entry) { entries_.push_back(entry); })) {
    ++gLiveCaptures;
}

LogCapture::~LogCapture() {
    Log::RemoveListener(listener_);
    --gLiveCaptures;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : entries_) {
        if (e.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& e : entries_) {
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// Counts entries of exactly this level, not those above it.
int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_) n += e.level == level ? 1 : 0;
    return n;
}

namespace {
// Drops the recent entries and leaves the open file, the listeners and the stderr level as they
// are.
const bool kRegistered = ResetRegistry::Register("Log", [] {
    std::lock_guard lock(State().mutex);
    State().recent.clear();
});
}  // namespace

}  // namespace engine
