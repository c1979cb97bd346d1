#pragma once

#include <optional>
#include <string>
#include <string_view>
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
// first frame the game runs. Whitespace and newlines between entries are ignored.
class InputScript {
public:
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);

    [[nodiscard]] std::string ToText() const;
    [[nodiscard]] const std::vector<ScriptedPress>& Presses() const { return presses_; }
    void Add(ScriptedPress press);

    // The keyboard key each action is bound to.
    [[nodiscard]] static std::optional<std::string_view> KeyOf(std::string_view action);

private:
    std::vector<ScriptedPress> presses_;
};

}  // namespace engine
