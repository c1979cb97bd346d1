#pragma once

#include "player/Player.h"
#include "stage/StageManager.h"
