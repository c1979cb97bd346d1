#include "content/Content.h"

#include "content/scenes/BootScene.h"

namespace content {

void RegisterContent() { RegisterBootScene(); }

}  // namespace content
