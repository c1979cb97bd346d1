#pragma once

namespace content {

// "Player": the heroine, with her feet at the object's position.
void RegisterPlayerTemplate();

}  // namespace content
