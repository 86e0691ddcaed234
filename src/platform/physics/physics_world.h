#pragma once

#include "platform/math.h"
#include "platform/physics/layer_matrix.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace palisade {

enum class ShapeKind { Box, Circle };

// What a new body looks like. Sizes are in world units, already multiplied by the owner's scale.
struct BodyDef {
    std::uint64_t userData = 0; // the owner's opaque handle, handed back in contacts and queries; never 0
    Vec2 position;
    float angleDegrees = 0.0f;
    ShapeKind shape = ShapeKind::Box;
    Vec2 size{1.0f, 1.0f}; // box: full width and height (signs are ignored)
    float radius = 0.5f; // circle (sign ignored)
    Vec2 offset; // shape centre relative to the body, in the body's rotated frame
    int layer = 0; // index into the world's LayerMatrix
    bool dynamic = false; // true for things that move; two static bodies never touch
    bool enabled = true;
};

// Names a body. 0 is never a body. An id outlives its body safely: once the body is destroyed every
// call taking that id does nothing (queries return zero values), and the id is never handed out again.
using BodyId = std::uint32_t;

enum class ContactPhase { Begin, End };

// Says whether a body found by a query is one the caller wants, by the owner's handle. It
// only borrows the callable it wraps, so it must not outlive the call it is passed to.
class BodyFilter {
public:
    template <class F> BodyFilter(const F& accept) // NOLINT: made from the lambda at the call
        : m_accept(&accept),
          m_call([](const void* f, std::uint64_t userData) { return (*static_cast<const F*>(f))(userData); }) {}
    bool operator()(std::uint64_t userData) const { return m_call(m_accept, userData); }

private:
    const void* m_accept;
    bool (*m_call)(const void*, std::uint64_t);
};

// Two bodies' shapes started or stopped overlapping. Carries ids and user data, never pointers, so
// an event stays readable after either body is destroyed. A pair keeps its a/b order for its End.
struct ContactEvent {
    ContactPhase phase;
    std::uint64_t a;
    std::uint64_t b;
    BodyId bodyA;
    BodyId bodyB;
};

// Hears every call that changes or asks the physics world, as it is made, so the same work can
// be replayed elsewhere (the benchmarks hold the world against bare Box2D this way). It only
// watches: nothing it does reaches the world.
class PhysicsTrace {
public:
    virtual ~PhysicsTrace() = default;
    virtual void created(BodyId, const BodyDef&) {}
    virtual void destroyed(BodyId) {}
    virtual void enabled(BodyId, bool) {}
    virtual void moved(BodyId, Vec2, float) {}
    virtual void velocitySet(BodyId, Vec2) {}
    virtual void reshaped(BodyId, ShapeKind, Vec2 /*size*/, float /*radius*/, Vec2 /*offset*/) {}
    virtual void relayered(BodyId, int) {}
    virtual void madeDynamic(BodyId, bool) {}
    virtual void stepped(float) {}
    virtual void circleAsked(Vec2, float, std::uint32_t) {}
    virtual void sweepAsked(Vec2, Vec2, float, std::uint32_t) {}
};

// The 2D trigger physics: every shape is a sensor, so bodies only report overlaps and never push
// one another. Bodies move only by setTransform() and by their velocity in step(); there is no
// gravity, damping or rotation by the simulation, and every move is seen at the next step. A pair
// is tested again only when one of its bodies changed since the last step, so a crowd that stands
// still costs nothing per pair. Contacts are queued (during step() and also by destroyBody, setEnabled and
// setShape) and handed out by takeContacts(), never by a callback. A moved-from world may only be
// destroyed or assigned to.
class PhysicsWorld {
public:
    explicit PhysicsWorld(LayerMatrix layers);
    ~PhysicsWorld();
    PhysicsWorld(PhysicsWorld&&) noexcept;
    PhysicsWorld& operator=(PhysicsWorld&&) noexcept;

    const LayerMatrix& layers() const;

    // Adds a body; the world owns it until destroyBody(). Throws std::invalid_argument for
    // userData 0 or a layer the matrix does not have.
    BodyId createBody(const BodyDef& def);
    // Removes a body; an End is queued for each overlap it had.
    void destroyBody(BodyId id);
    // Removes every body at once, for a scene being left whole: far cheaper than one by one,
    // since nothing is taken out of the trees. No End is queued, queued contacts are dropped,
    // and every id handed out so far goes stale.
    void destroyAll();

    // A disabled body keeps its place and velocity but neither moves, touches nor is found by
    // queries; disabling queues an End for each overlap it had.
    void setEnabled(BodyId id, bool enabled);
    bool isEnabled(BodyId id) const;

    // Teleports a body (no sweep: it does not touch what lies between); contacts follow at the next step.
    void setTransform(BodyId id, Vec2 position, float angleDegrees);
    Vec2 position(BodyId id) const;
    float angleDegrees(BodyId id) const;

    // World units per second; step() moves an enabled body by exactly velocity * dt.
    void setVelocity(BodyId id, Vec2 velocity);
    Vec2 velocity(BodyId id) const;

    // Replaces a body's shape, e.g. when its owner's scale changed. Ongoing overlaps carry on when
    // the kind stays the same; changing box <-> circle ends them (End queued) and they begin anew.
    void setShape(BodyId id, ShapeKind shape, Vec2 size, float radius, Vec2 offset);
    // Moves a body to another layer. Overlaps the new layer forbids end (End queued at the next
    // step); those it allows begin at the next step. Throws std::invalid_argument for a layer
    // that does not exist.
    void setLayer(BodyId id, int layer);
    // Makes a body a moving or a fixed one. Its ongoing overlaps end (End queued) and those still
    // allowed begin anew at the next step.
    void setDynamic(BodyId id, bool dynamic);

    // Moves bodies by their velocity, then finds the overlaps begun and ended since the last step.
    void step(float dt);

    // Appends the contact events queued since the last call, in the order they happened, and
    // empties the queue. Each overlap yields one Begin and one End. Reuses its storage, so keeping
    // `out` between frames means no allocation once the game is running.
    void takeContacts(std::vector<ContactEvent>& out);

    // The userData of one enabled body whose shape overlaps the circle and whose layer is in
    // `layerMask` (bit i = layer i), or 0 when none does. Which one, when several do, is the
    // first found: layers in index order, and within a layer Box2D's tree order. Only the asked
    // layers are searched, so a crowd on other layers costs the query nothing.
    std::uint64_t overlapCircle(Vec2 centre, float radius, std::uint32_t layerMask) const;
    // The same, passing over the overlapping bodies that `accept` refuses.
    std::uint64_t overlapCircle(Vec2 centre, float radius, std::uint32_t layerMask, BodyFilter accept) const;
    // Hands `visit` the userData of each body that `accept` takes and the circle overlaps, in the
    // order overlapCircle meets them, until `visit` returns false. Several filtered queries of one
    // circle cost one walk this way: the first body each would find comes first here too.
    void overlapCircleEach(Vec2 centre, float radius, std::uint32_t layerMask, BodyFilter accept,
                           BodyFilter visit) const;

    // The userData of the enabled body on a layer of `layerMask` that a circle of `radius` moving
    // in a straight line from `from` to `to` touches first (one it already touches at `from`
    // counts as first), or 0 when it touches none. This is how a fast shot finds what it flew
    // through between two steps.
    std::uint64_t sweepCircle(Vec2 from, Vec2 to, float radius, std::uint32_t layerMask) const;

    // Appends the userData of every body its velocity moves (switched on, velocity not zero).
    void movingBodies(std::vector<std::uint64_t>& out) const;

    std::size_t bodyCount() const;
    // Exact shape tests the circle queries have made so far: their work, for tests and
    // benchmarks. A body the caller's filter refuses costs no shape test.
    std::uint64_t shapeTests() const;
    // Those of them that Box2D's general, iterative test had to decide: only a circle within a
    // hair of a shape's edge (or a shape other than a circle or a box) needs it.
    std::uint64_t generalShapeTests() const;
    // Bodies moved by their velocity in the steps so far: switched-off and still ones never count.
    std::uint64_t movedSteps() const;

    // Lets `trace` (borrowed; null for none) hear every call from now on.
    void setTrace(PhysicsTrace* trace);

private:
    std::uint64_t findOverlap(Vec2 centre, float radius, std::uint32_t layerMask, const BodyFilter* accept,
                              const BodyFilter* visit) const;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace palisade
