#pragma once

#include "../content/Content.h"
#include "platform/render/Renderer.h"
