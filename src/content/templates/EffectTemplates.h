#pragma once

namespace content {

// Short pooled effects: "Jump Dust" (take-off, landing and turning puffs) and "Water Splash".
void RegisterEffectTemplates();

}  // namespace content
