#pragma once

#include <span>
#include <string>

namespace engine {

// Why a TrueType file cannot be handed to stb_truetype, which trusts every offset it reads:
// empty when every table, character map and glyph outline the glyph atlas reads lies inside
// the file. Outlines in CFF (OpenType 'CFF ') and font collections are refused too.
[[nodiscard]] std::string FontProblem(std::span<const unsigned char> font);

}  // namespace engine
