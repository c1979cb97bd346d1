#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace records {

// The heroine as one physics step of a run left her, and when: what the ghost needs to be
// drawn there in the same pose on the same frame of the level.
struct GhostFrame {
    std::uint32_t frame = 0;              // frames since play began, at the step
    float x = 0, y = 0;                   // her feet
    float width = 1, height = 1;          // the figure's scale: facing, turning, squash and stretch
    float limbs[4]{};                     // front leg, back leg, front arm, back arm, degrees
    bool shown = true;                    // not during a restart flight or a portal
    bool operator==(const GhostFrame&) const = default;
};

// The frames as bytes for the save file, and back; nothing when the bytes are not whole frames.
std::string EncodeGhost(const std::vector<GhostFrame>& frames);
std::optional<std::vector<GhostFrame>> DecodeGhost(std::string_view bytes);

}  // namespace records
