/*
 * Turns the tagged hit volumes in the world into a list of living foes in view, with a count for
 * each kind. Every look rebuilds the list and counts from scratch, while a cache indexed by handle
 * carries kind, controller and last position from one look to the next. Searches read only the
 * latest list.
 */
#include "app/bot_sight.h"

#include "core/tag_manager.h"
#include "platform/objects/world.h"
#include "platform/physics/collider.h"
#include "units/armoured_unit.h"
#include "units/ranged_unit.h"
#include "units/suicide_bomber.h"
#include "units/zombie_controller.h"

namespace palisade {

namespace {

constexpr float kFieldRightEdge = 10.0f; // what the camera shows

FoeKind kindOf(const GameObject& unit) {
    if (unit.getComponent<SuicideBomber>()) return FoeKind::Bomber;
    if (unit.getComponent<RangedUnit>()) return FoeKind::Gun;
    if (unit.getComponent<ArmouredUnit>()) return FoeKind::Armoured;
    return FoeKind::Foot;
}

} // namespace

BotSight::Known& BotSight::known(GameObject& volume) {
    const ObjectHandle h = volume.handle();
    if (h.index >= m_known.size()) m_known.resize(h.index + 1);
    Known& k = m_known[h.index];
    // A handle index can be reused by a later object; a differing generation shows the entry
    // belongs to another, so it is rebuilt.
    if (k.generation == h.generation) return k;
    GameObject* root = volume.root();
    k = Known{};
    k.generation = h.generation;
    k.unit = root->getComponent<ZombieController>();
    k.kind = kindOf(*root);
    const BoxCollider2D* box = volume.getComponent<BoxCollider2D>();
    k.toBody = box ? Vec3{box->offset().x, box->offset().y, 0.0f} : Vec3{};
    ++m_soldiersSeen;
    return k;
}

void BotSight::look(float dt) {
    ++m_looks;
    m_world.findAllWithTag(TagManager::ZOMBIE_HEALTH_TAG, m_volumes);
    m_foes.clear();
    for (int& c : m_counts) c = 0;
    for (GameObject* v : m_volumes) {
        Known& k = known(*v);
        if (!k.unit || !k.unit->zombie_Alive || k.unit->zombieHealth <= 0) continue;
        const Vec3 p = v->position();
        const bool seenJustNow = k.lastLook + 1 == m_looks && dt > 0.0f;
        const Vec3 velocity = seenJustNow ? (p - k.last) * (1.0f / dt) : Vec3{};
        // Stored before the edge test, so a man walking into view already has a velocity: x from
        // 10.2 to 9.9 in 0.1 s gives -3.
        k.last = p;
        k.lastLook = m_looks;
        if (p.x > kFieldRightEdge) continue;
        m_foes.push_back(Foe{v, k.unit, k.kind, p, p + k.toBody, velocity});
        ++m_counts[static_cast<int>(k.kind)];
    }
}

// The pointer holds only until the next look(), which clears the list.
const Foe* BotSight::find(ObjectHandle volume) const {
    if (volume.isNull()) return nullptr;
    for (const Foe& f : m_foes)
        if (f.volume->handle() == volume) return &f;
    return nullptr;
}

} // namespace palisade
