#pragma once

#include "platform/core/Clock.h"
#include "player/Player.h"
