/*
 * Remembers an object as a world serial plus a handle; each read finds the world first, then the
 * object's slot in it.
 */
#include "platform/objects/object_ref.h"

#include "platform/objects/world.h"

namespace palisade {

ObjectRef::ObjectRef(GameObject* object)
    : m_world(object ? object->world().serial() : 0), m_handle(object ? object->handle() : ObjectHandle{}) {}

GameObject* ObjectRef::get() const {
    if (!m_world) return nullptr;
    World* world = World::bySerial(m_world);
    return world ? world->get(m_handle) : nullptr;
}

} // namespace palisade
