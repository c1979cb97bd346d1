#pragma once

#include "platform/scene/Transform.h"
#include "stage/StageManager.h"
