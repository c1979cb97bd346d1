#pragma once

// The level cutscenes: templates a level names in its `cutscene` field. Each plays once, the
// first time its level starts, and records that in its progress flag as it begins.
namespace content {

void RegisterCutsceneTemplates();

}  // namespace content
