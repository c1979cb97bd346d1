#include "content/Content.h"

#include "content/scenes/BootScene.h"
#include "content/templates/GroundTemplates.h"
#include "content/templates/PlayerTemplate.h"

namespace content {

void RegisterContent() {
    RegisterBootScene();
    RegisterGroundTemplates();
    RegisterPlayerTemplate();
}

}  // namespace content
