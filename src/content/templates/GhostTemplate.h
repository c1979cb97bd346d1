#pragma once

namespace content {

// "Ghost": the heroine's figure alone, translucent, for the ghost of a best run
// (records::GhostFigure); no body, collider, sound, scarf tail or wisp.
void RegisterGhostTemplate();

}  // namespace content
