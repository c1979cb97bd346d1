#pragma once

namespace content {

// "Settings": the settings screen, loaded over the title or the pause screen.
void RegisterSettingsScene();

}  // namespace content
