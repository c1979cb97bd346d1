#pragma once

#include <nlohmann/json.hpp>
#include <SDL.h>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
