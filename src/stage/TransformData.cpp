/*
 * Copies a transform's placement by value, so later moves of the object don't change it.
 */
#include "stage/TransformData.h"

#include "platform/scene/Transform.h"

namespace stage {

TransformData::TransformData(const engine::Transform& transform)
    : position(transform.Position()), rotation(transform.Rotation()), scale(transform.LocalScale()) {}

}  // namespace stage
