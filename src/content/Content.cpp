#include "content/Content.h"

#include "content/scenes/BootScene.h"
#include "content/scenes/InGameScene.h"
#include "content/scenes/MobileInputUIScene.h"
#include "content/scenes/PauseUIScene.h"
#include "content/templates/EffectTemplates.h"
#include "content/templates/GroundTemplates.h"
#include "content/templates/PlayerTemplate.h"

namespace content {

void RegisterContent() {
    RegisterBootScene();
    RegisterMobileInputUIScene();
    RegisterPauseUIScene();
    RegisterGroundTemplates();
    RegisterEffectTemplates();  // before the heroine, who plays them
    RegisterPlayerTemplate();
    RegisterInGameScene();
}

}  // namespace content
