#pragma once

namespace content {

// "Dash Right", "Dash Left", "Dash Up", "Feather" and "Jump Board".
void RegisterAirToolTemplates();

}  // namespace content
