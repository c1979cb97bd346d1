#pragma once

#include "stage/StageManager.h"
#include "stage/TransformData.h"
