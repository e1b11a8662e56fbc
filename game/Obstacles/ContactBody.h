// Which scene object a solid contact came from, as the track's contact handlers compare it: the
// object of the other collider's body when it has one, since a character's colliders may sit on
// child objects of other layers while the body carries the character's own layer.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"

namespace Quenwick::Velmora::Obstacles {

inline const Engine::GameObject& ContactBodyObject(const Engine::Contact& contact) {
    const Engine::Rigidbody* body = contact.rigidbody();
    return body != nullptr ? body->gameObject() : contact.gameObject();
}

} // namespace Quenwick::Velmora::Obstacles
