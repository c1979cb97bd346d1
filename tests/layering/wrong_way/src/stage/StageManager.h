#pragma once

#include "TransformData.h"
#include "content/Content.h"
#include "pool/ObjectPool.h"
