#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A held press of one of the player's actions, or of a menu action, over a span of frames, both
// ends included.
struct ScriptedPress {
    // "jump", "slow", "restart", "back"; the menus' "submit", "cancel", "up", "down", "left", "right"
    std::string action;
    long long from = 0;
    long long to = 0;
    bool operator==(const ScriptedPress&) const = default;
};

// Recorded or written input: comma-separated `ACTION@FRAME` (pressed on that frame, let go on
// the next) or `ACTION@FROM-TO` (held from one frame to the other). Frames count from 1, the
// first frame the game runs, up to kMaxFrame. Whitespace and newlines between entries are
// ignored; a text of whitespace alone is the script of a run without presses. A first line
// `assist LIST` names the assists the run was made with (as --assist takes them); the list is
// kept as written, for the game to check and put in force.
class InputScript {
public:
    // About 193 days at 60 frames a second.
    static constexpr long long kMaxFrame = 1'000'000'000;
    // A longer text is refused before it is read.
    static constexpr std::size_t kMaxBytes = 4u << 20;
    // An entry quoted in an error is cut to this many bytes.
    static constexpr std::size_t kMaxQuoted = 200;

    static std::optional<InputScript> Parse(std::string_view text, std::string& error);

    [[nodiscard]] std::string ToText() const;
    [[nodiscard]] const std::vector<ScriptedPress>& Presses() const { return presses_; }
    // Empty when the script names no assists.
    [[nodiscard]] const std::string& Assists() const { return assists_; }
    void SetAssists(std::string assists) { assists_ = std::move(assists); }
    // Kept in order of first frame; presses on the same frame keep the order they came in.
    void Add(ScriptedPress press);

    // The keyboard key each action is bound to.
    [[nodiscard]] static std::optional<std::string_view> KeyOf(std::string_view action);

private:
    std::vector<ScriptedPress> presses_;
    std::string assists_;
};

}  // namespace engine
