#include "platform/objects/world.h"

#include <algorithm>

#include "platform/objects/component.h"
#include "platform/objects/component_type.h"
#include "platform/objects/component_walk_inl.h"
#include "platform/objects/object_template.h"
#include "platform/objects/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/time/sequence_runner.h"
#include "platform/time/timer_queue.h"

#include <typeindex>

namespace palisade {

World::World(const Services& services) : m_services(services) {
    auto& worlds = worldsBySerial();
    m_serial = static_cast<std::uint32_t>(worlds.size());
    worlds.push_back(this);
}

World::~World() {
    // Hooks still run, so components can let go of engine resources in order.
    std::vector<ObjectHandle> roots;
    for (GameObject* o : m_objects)
        if (!o->parent()) roots.push_back(o->handle());
    for (ObjectHandle h : roots)
        if (GameObject* o = get(h)) destroyNow(*o);
    settleRemovals();
    m_graveyard.clear();
    worldsBySerial()[m_serial] = nullptr;
}

GameObject& World::allocate(std::string name) {
    std::uint32_t index;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.push_back(Slot{});
    }
    Slot& slot = m_slots[index];
    slot.object = std::make_unique<GameObject>(*this, ObjectHandle{index, slot.generation}, std::move(name));
    GameObject& o = *slot.object;
    o.m_serial = m_nextSerial++;
    m_objects.push_back(&o);
    m_byTag[o.m_tag].objects.push_back(&o);
    return o;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    GameObject& o = allocate(std::move(name));
    if (parent) {
        o.m_parent = parent;
        o.moved();
        parent->m_children.push_back(&o);
    }
    join(o);
    return o;
}

InstanceContext World::buildTree(const ObjectTemplate& tree, GameObject* parent) {
    InstanceContext ic;
    ic.objects.reserve(tree.nodes.size());
    for (const ObjectNode& node : tree.nodes) {
        GameObject* p = node.parent >= 0 ? ic.objects[static_cast<std::size_t>(node.parent)] : parent;
        GameObject* o;
        if (node.instanceOf) {
            o = buildTree(*node.instanceOf, p).objects.front();
            o->setName(node.name);
        } else {
            o = &allocate(node.name);
            o->setTag(node.tag);
            o->m_layer = node.layer;
            if (p) {
                o->m_parent = p;
                p->m_children.push_back(o);
            }
        }
        o->m_activeSelf = node.active;
        o->m_local = node.transform;
        o->moved();
        ic.objects.push_back(o);
    }
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        for (const ComponentDef& def : tree.nodes[i].components) {
            std::unique_ptr<Component> c = def.type->create();
            c->m_type = def.type;
            c->m_enabled = def.enabled;
            ic.objects[i]->addComponent(std::move(c));
        }
    }
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const auto& defs = tree.nodes[i].components;
        const auto& comps = ic.objects[i]->m_components;
        for (std::size_t k = 0; k < defs.size(); ++k)
            for (const FieldApplier& apply : defs[k].fields) apply(*comps[k], ic);
    }
    return ic;
}

GameObject& World::instantiate(const ObjectTemplate& tree, Vec3 position, float rotation, GameObject* parent) {
    GameObject& root = *buildTree(tree, parent).objects.front();
    root.setPosition(position);
    root.setRotation(rotation);
    join(root);
    return root;
}

std::vector<GameObject*> World::instantiateAll(const ObjectTemplate& tree) {
    InstanceContext ic = buildTree(tree, nullptr);
    std::vector<GameObject*> roots;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i)
        if (tree.nodes[i].parent < 0) roots.push_back(ic.objects[i]);
    for (GameObject* root : roots) join(*root);
    return roots;
}

void World::join(GameObject& o) {
    std::vector<GameObject*> stack{&o};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->m_inScene = true;
        for (GameObject* c : g->m_children) stack.push_back(c);
    }
    propagateActive(o);
}

void World::propagateActive(GameObject& o) {
    const bool parentActive = !o.m_parent || o.m_parent->m_activeInHierarchy;
    const bool now = o.m_inScene && o.m_activeSelf && parentActive && !o.m_dying;
    if (now == o.m_activeInHierarchy) return;
    o.m_activeInHierarchy = now;
    if (now) noteActive(o);
    for (std::size_t i = 0; i < o.m_components.size(); ++i) {
        if (o.m_activeInHierarchy != now) return; // a hook flipped it back; that call finished the job
        if (now) activateComponent(*o.m_components[i]);
        else deactivateComponent(*o.m_components[i]);
    }
    for (std::size_t i = 0; i < o.m_children.size(); ++i) propagateActive(*o.m_children[i]);
}

void World::activateComponent(Component& c) {
    if (!c.m_awoken) {
        c.m_awoken = true;
        c.awake();
    }
    if (c.m_enabled && !c.m_enabledHooked && c.m_object->m_activeInHierarchy) {
        c.m_enabledHooked = true;
        c.onEnable();
        if (!c.m_started) m_startQueue.push_back(&c);
    }
    enterWalks(c);
}

void World::deactivateComponent(Component& c) {
    sequences().stopAll(c);
    leaveWalks();
    if (c.m_enabledHooked) {
        c.m_enabledHooked = false;
        c.onDisable();
    }
}

void World::enterWalks(Component& c) {
    if (c.m_walks & kUpdateWalk) m_updates.add(c);
    if (c.m_walks & kLateWalk) m_lates.add(c);
}

void World::leaveWalks() {
    m_updates.changed();
    m_lates.changed();
}

void World::componentAdded(GameObject& o, Component& c) {
    // Components made in code find their self-description too, so timers can call them by name.
    if (!c.m_type && m_services.types) c.m_type = m_services.types->find(std::type_index(typeid(c)));
    // Test components made in code may have no description: they are walked for both hooks.
    c.m_order = m_nextComponentOrder++;
    c.m_hearsContacts = !c.m_type || c.m_type->hearsContacts();
    if (!c.m_type || c.m_type->updates()) c.m_walks |= kUpdateWalk;
    if (!c.m_type || c.m_type->lateUpdates()) c.m_walks |= kLateWalk;
    if (o.m_inScene && o.m_activeInHierarchy) activateComponent(c);
}

void World::componentEnabledChanged(Component& c) {
    if (!c.m_enabled) leaveWalks();
    if (!c.m_object->m_activeInHierarchy) return;
    if (c.m_enabled) {
        activateComponent(c);
    } else if (c.m_enabledHooked) {
        c.m_enabledHooked = false;
        c.onDisable();
    }
}

std::size_t World::placeOf(const std::vector<GameObject*>& list, const GameObject& o) {
    const auto at = std::lower_bound(list.begin(), list.end(), o.m_serial,
                                     [](const GameObject* a, std::uint64_t serial) { return a->m_serial < serial; });
    return static_cast<std::size_t>(at - list.begin());
}

// Keeps creation order: tag look-ups return the earliest object first. A fresh copy takes its
// tag from the end of the untagged list, so the move costs nothing for the objects before it.
void World::tagChanged(GameObject& o, const std::string& oldTag) {
    if (oldTag == o.m_tag) return;
    Tagged& old = m_byTag[oldTag];
    const std::size_t was = placeOf(old.objects, o);
    if (was < old.objects.size() && old.objects[was] == &o) {
        old.objects.erase(old.objects.begin() + static_cast<std::ptrdiff_t>(was));
        if (was < old.firstActive) --old.firstActive;
    }
    old.firstActive = std::min(old.firstActive, old.objects.size());
    Tagged& now = m_byTag[o.m_tag];
    const std::size_t at = placeOf(now.objects, o);
    now.objects.insert(now.objects.begin() + static_cast<std::ptrdiff_t>(at), &o);
    if (at < now.firstActive) now.firstActive = o.m_activeInHierarchy ? at : now.firstActive + 1;
}

void World::noteActive(const GameObject& o) {
    const auto it = m_byTag.find(o.m_tag);
    if (it == m_byTag.end()) return;
    Tagged& t = it->second;
    // Most objects made active are new, at the end of their list, past any look-up's start.
    if (t.firstActive == 0) return;
    if (t.firstActive < t.objects.size() && t.objects[t.firstActive]->m_serial < o.m_serial) return;
    t.firstActive = std::min(t.firstActive, placeOf(t.objects, o));
}

void World::destroy(GameObject& o) {
    if (o.m_pendingDestroy) return;
    std::vector<GameObject*> subtree{&o};
    while (!subtree.empty()) {
        GameObject* g = subtree.back();
        subtree.pop_back();
        g->m_pendingDestroy = true;
        for (GameObject* c : g->m_children) subtree.push_back(c);
    }
    m_destroyQueue.push_back(o.handle());
}

void World::dontDestroyOnLoad(GameObject& o) {
    std::vector<GameObject*> stack{o.root()};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->m_keepAcrossScenes = true;
        for (GameObject* c : g->m_children) stack.push_back(c);
    }
}

GameObject* World::find(std::string_view name) const {
    ++m_nameLookups;
    for (GameObject* o : m_objects)
        if (o->m_activeInHierarchy && o->m_name == name) return o;
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    auto it = m_byTag.find(std::string(tag));
    if (it == m_byTag.end()) return nullptr;
    const Tagged& t = it->second;
    for (std::size_t i = t.firstActive; i < t.objects.size(); ++i) {
        ++m_tagSteps;
        if (t.objects[i]->m_activeInHierarchy) {
            t.firstActive = i;
            return t.objects[i];
        }
    }
    t.firstActive = t.objects.size();
    return nullptr;
}

void World::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    auto it = m_byTag.find(std::string(tag));
    if (it == m_byTag.end()) return;
    const Tagged& t = it->second;
    for (std::size_t i = t.firstActive; i < t.objects.size(); ++i) {
        ++m_tagSteps;
        if (t.objects[i]->m_activeInHierarchy) out.push_back(t.objects[i]);
    }
}

void World::runStartups(bool frozen) {
    std::vector<Component*> held;
    // Start-ups may create objects whose own start-ups are due in the same phase.
    while (!m_startQueue.empty()) {
        std::vector<Component*> batch;
        batch.swap(m_startQueue);
        for (Component* c : batch) {
            if (c->m_destroyed || c->m_started || !c->isActiveAndEnabled()) continue;
            if (frozen && !c->runsWhileFrozen()) {
                held.push_back(c);
                continue;
            }
            c->m_started = true;
            enterWalks(*c);
            c->start();
        }
    }
    m_startQueue = std::move(held);
}

void World::runUpdates(bool frozen) {
    m_updates.walk([frozen](Component& c) {
        if (!frozen || c.runsWhileFrozen()) c.update();
    });
}

void World::runLateUpdates(bool frozen) {
    m_lates.walk([frozen](Component& c) {
        if (!frozen || c.runsWhileFrozen()) c.lateUpdate();
    });
}

void World::destroyPending() {
    destroyQueued();
    freeGraveyard();
}

void World::destroyQueued() {
    while (!m_destroyQueue.empty()) {
        std::vector<ObjectHandle> batch;
        batch.swap(m_destroyQueue);
        for (ObjectHandle h : batch)
            if (GameObject* o = get(h)) destroyNow(*o);
    }
}

void World::unloadScene() {
    std::vector<GameObject*> roots;
    bool keptVolumes = false;
    std::vector<Collider*> volumes;
    for (GameObject* o : m_objects) {
        if (o->m_parent) continue;
        if (!o->m_keepAcrossScenes) {
            roots.push_back(o);
            continue;
        }
        o->getComponentsInChildren(volumes, true);
        keptVolumes = keptVolumes || !volumes.empty();
    }
    // When no body outlives the scene, the bodies go in one sweep: a battle of thousands would
    // otherwise spend a visible hitch taking them out of the physics trees one by one.
    if (!keptVolumes) physics().destroyAllBodies();
    for (GameObject* o : roots) destroyNow(*o);
    // Destruction asked for before the load still happens, to kept objects too. The memory of
    // what the scene held starts going back with the next frame: this one has enough to do.
    destroyQueued();
    settleRemovals();
}

void World::destroyNow(GameObject& o) {
    if (o.m_parent) {
        auto& siblings = o.m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
        o.m_parent = nullptr;
        o.moved();
    }
    // Hooks first, for the whole subtree, while every object in it still exists. The list is
    // kept between calls, since a battle left for the menu destroys thousands of subtrees.
    std::vector<GameObject*> subtree;
    subtree.swap(m_subtree);
    subtree.clear();
    subtree.push_back(&o);
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (GameObject* c : subtree[i]->m_children) subtree.push_back(c);
    for (GameObject* g : subtree) {
        g->m_pendingDestroy = true;
        g->m_dying = true;
        if (g->m_activeInHierarchy) {
            g->m_activeInHierarchy = false;
            for (auto& c : g->m_components) deactivateComponent(*c);
        }
    }
    for (GameObject* g : subtree) {
        for (auto& c : g->m_components) {
            if (c->m_awoken && !c->m_destroyed) c->onDestroy();
            c->m_destroyed = true;
            sequences().stopAll(*c);
            timers().cancelAll(*c);
        }
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) forget(**it);
    leaveWalks();
    m_subtree.swap(subtree);
}

// The object leaves the object and tag lists when the removals are settled, all at once, so
// that a battle's thousand units go in one pass, not one pass each.
void World::forget(GameObject& o) {
    o.m_forgotten = true;
    m_gone.push_back(&o);
    Slot& slot = m_slots[o.handle().index];
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    m_freeSlots.push_back(o.handle().index);
    m_graveyard.push_back(std::move(slot.object));
}

void World::settleRemovals() {
    settleWalks();
    if (m_gone.empty()) return;
    const auto earlier = [](const GameObject* a, const GameObject* b) { return a->m_serial < b->m_serial; };
    std::sort(m_gone.begin(), m_gone.end(), earlier);
    removeFrom(m_objects, m_gone.data(), m_gone.size());
    // Each tag's list in one pass of its own.
    m_goneByTag.clear();
    for (GameObject* o : m_gone) m_goneByTag.emplace_back(&m_byTag[o->m_tag], o);
    std::stable_sort(m_goneByTag.begin(), m_goneByTag.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_gone.clear();
    for (const auto& entry : m_goneByTag) m_gone.push_back(entry.second);
    for (std::size_t from = 0; from < m_goneByTag.size();) {
        Tagged& t = *m_goneByTag[from].first;
        std::size_t to = from;
        while (to < m_goneByTag.size() && m_goneByTag[to].first == &t) ++to;
        const std::size_t began = removeFrom(t.objects, m_gone.data() + from, to - from);
        t.firstActive = std::min(t.firstActive, began);
        from = to;
    }
    m_gone.clear();
    m_removalSteps += m_startQueue.size();
    m_startQueue.erase(
        std::remove_if(m_startQueue.begin(), m_startQueue.end(), [](const Component* c) { return c->m_destroyed; }),
        m_startQueue.end());
}

std::size_t World::removeFrom(std::vector<GameObject*>& list, const GameObject* const* gone, std::size_t count) {
    if (count == 0) return list.size();
    const std::size_t began = placeOf(list, *gone[0]);
    std::size_t kept = began, next = 0;
    for (std::size_t i = began; i < list.size(); ++i) {
        if (next < count && list[i] == gone[next]) {
            ++next;
            continue;
        }
        list[kept++] = list[i];
    }
    m_removalSteps += list.size() - began;
    list.resize(kept);
    return began;
}

void World::freeGraveyard() {
    settleRemovals();
    // A crowd destroyed at once (a battle left for the menu) would spend that frame handing its
    // memory back; past the first few hundred, objects are released over the following frames.
    // A thirty-second of the backlog goes each frame too, so it cannot outgrow what is destroyed.
    const std::size_t release = std::max(kReleasedPerFrame, m_graveyard.size() / 32);
    for (std::size_t n = 0; n < release && !m_graveyard.empty(); ++n) m_graveyard.pop_back();
}

// Destroyed components leave the walks before their memory is handed back.
void World::settleWalks() { m_removalSteps += m_updates.settle() + m_lates.settle(); }

} // namespace palisade
