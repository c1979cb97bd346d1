#include "content/Content.h"

#include "content/scenes/BootScene.h"
#include "content/templates/PlayerTemplate.h"

namespace content {

void RegisterContent() {
    RegisterBootScene();
    RegisterPlayerTemplate();
}

}  // namespace content
