#include "content/Content.h"

#include "content/scenes/BootScene.h"
#include "content/templates/GroundTemplates.h"

namespace content {

void RegisterContent() {
    RegisterBootScene();
    RegisterGroundTemplates();
}

}  // namespace content
