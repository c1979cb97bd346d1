/*
 * Reads and writes scripts of timed presses as text, with an optional first line naming assists
 * and then comma-separated entries such as "jump@10-20". Parse checks the size, takes off the
 * assist line, validates entry by entry and sorts once at the end; the first bad entry fills the
 * error and gives no script. Add keeps the same order by start frame, which ToText then writes
 * out.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::optional<long long> Frame(std::string_view text) {
    long long n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be digits: "12x" stops early, while an empty text or a number too large
    // for the type sets ec. Blanks are not skipped either, so "jump@ 3" is refused.
    if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > InputScript::kMaxFrame) {
        return std::nullopt;
    }
    return n;
}

// The entry as an error quotes it: cut short, never inside a UTF-8 sequence.
std::string Quoted(std::string_view entry) {
    if (entry.size() <= InputScript::kMaxQuoted) return "\"" + std::string(entry) + "\"";
    // The entry is longer than the limit here, so entry[cut] exists. If it is a continuation byte,
    // the cut moves back to the start of that character.
    std::size_t cut = InputScript::kMaxQuoted;
    while (cut > 0 && (static_cast<unsigned char>(entry[cut]) & 0xc0) == 0x80) --cut;
    return "\"" + std::string(entry.substr(0, cut)) + "\"...";
}

constexpr std::string_view kAssistLine = "assist ";

// Compares start frames only, so presses that start together keep the order in which they were
// given.
bool EarlierStart(const ScriptedPress& a, const ScriptedPress& b) { return a.from < b.from; }

}  // namespace

// Also serves as the list of valid action names, as Parse accepts an action only if it has a key
// here. The error text in Parse spells out the same names and has to be kept in step.
std::optional<std::string_view> InputScript::KeyOf(std::string_view action) {
    if (action == "jump") return "space";
    if (action == "slow") return "s";
    if (action == "restart") return "r";
    if (action == "back") return "escape";  // the back key: opens and closes the pause screen
    // The menu actions of the "UI" map; cancel is the back key under its menu name.
    if (action == "submit") return "enter";
    if (action == "cancel") return "escape";
    if (action == "up") return "upArrow";
    if (action == "down") return "downArrow";
    if (action == "left") return "leftArrow";
    if (action == "right") return "rightArrow";
    return std::nullopt;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    if (text.size() > kMaxBytes) {
        error = "the script holds " + std::to_string(text.size()) + " bytes; at most " + std::to_string(kMaxBytes) +
                " are read";
        return std::nullopt;
    }
    InputScript script;
    if (const std::string_view head = Trim(text); head.starts_with(kAssistLine)) {
        // Without a newline the assist line runs to the end of the text, and find's npos is
        // brought down to the size.
        const std::size_t end = std::min(head.find('\n'), head.size());
        script.assists_ = std::string(Trim(head.substr(kAssistLine.size(), end - kAssistLine.size())));
        // With no newline, end + 1 lies past the end and substr would throw, hence the limit; what
        // remains is empty and the script has no presses.
        text = head.substr(std::min(end + 1, head.size()));
        if (script.assists_.empty()) {
            error = "the assist line names no assist";
            return std::nullopt;
        }
    }
    // Blank text is a valid script without presses; in the loop, a lone newline would fail as an
    // empty first entry.
    if (Trim(text).empty()) return script;
    std::size_t index = 0;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view entry = Trim(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        ++index;
        if (entry.empty()) {
            // Reached when blanks follow the last comma, as in "jump@3, "; a comma at the very end
            // leaves the text empty and the loop stops by itself. A lone "," is still an error,
            // because its index is 1.
            if (text.empty() && index > 1) break;  // a trailing comma
            error = "entry " + std::to_string(index) + " is empty";
            return std::nullopt;
        }
        const std::size_t at = entry.find('@');
        const std::string_view action = entry.substr(0, at);
        if (at == std::string_view::npos || !KeyOf(action)) {
            error = "entry " + std::to_string(index) + " (" + Quoted(entry) +
                    ") must be jump, slow, restart, back, submit, cancel, up, down, left or right followed by "
                    "@FRAME or @FROM-TO";
            return std::nullopt;
        }
        const std::string_view frames = entry.substr(at + 1);
        const std::size_t dash = frames.find('-');
        const auto from = Frame(frames.substr(0, dash));
        // A single frame is a press of one frame: "jump@7" gives 7 to 7. In "jump@7-" the part
        // after the dash is empty, which Frame refuses.
        const auto to = dash == std::string_view::npos ? from : Frame(frames.substr(dash + 1));
        if (!from || !to || *to < *from) {
            error = "entry " + std::to_string(index) + " (" + Quoted(entry) + ") needs frames from 1 to " +
                    std::to_string(kMaxFrame) + ", the second not before the first";
            return std::nullopt;
        }
        script.presses_.push_back({std::string(action), *from, *to});
    }
    // Once for the whole text: sorting on every entry made long scripts take quadratic time.
    std::stable_sort(script.presses_.begin(), script.presses_.end(), EarlierStart);
    return script;
}

void InputScript::Add(ScriptedPress press) {
    // upper_bound places the press after those with the same start, matching the stable sort in
    // Parse. It relies on the list being sorted already.
    const auto at = std::upper_bound(presses_.begin(), presses_.end(), press, EarlierStart);
    presses_.insert(at, std::move(press));
}

std::string InputScript::ToText() const {
    std::string text;
    if (!assists_.empty()) text = std::string(kAssistLine) + assists_ + '\n';
    const std::size_t head = text.size();
    for (const ScriptedPress& p : presses_) {
        // Measured against the length of the assist line, so no comma comes before the first
        // press. Presses of 5 to 5 and 10 to 20 come out as "slow@5,jump@10-20".
        if (text.size() > head) text += ',';
        text += p.action + '@' + std::to_string(p.from);
        if (p.to != p.from) text += '-' + std::to_string(p.to);
    }
    return text;
}

}  // namespace engine
