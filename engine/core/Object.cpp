/*
 * Creates each object's shared life token and marks it dead on destruction.
 */
#include "engine/core/Object.h"

namespace Engine {

Object::Object() : life_(std::make_shared<ObjectLife>()) {}

Object::~Object() {
    life_->alive = false;
}

} // namespace Engine
