#pragma once

namespace content {

// "Camera Confusion Zone" and "Camera Offset Zone": two gates each, placed by the zone's
// options (docs/templates.md). Gate 1 faces right and gate 2 left, so both lead into the
// stretch between them.
void RegisterCameraZoneTemplates();

}  // namespace content
