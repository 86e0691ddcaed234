/*
 * Checks PhysicsWorld's contact events, body lifetimes, movement and circle queries against
 * geometry worked out by hand. The usual path is to place bodies, change one, step the world, then
 * drain the contact queue and compare it with an exact list. User data ties the parts together:
 * bodies are created with small numbers, events are reduced to a phase and an ordered pair of
 * those numbers, and overlap queries answer with the same numbers, 0 meaning nothing was found.
 * New overlaps are reported by a step, whereas disabling or destroying a single body queues its
 * ends at once.
 */
#include "platform/physics/physics_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace palisade {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// These layer numbers follow the order of the addLayer calls in armyLayers(), so the two must
// change together.
constexpr int kDefault = 0;
constexpr int kRed = 1;
constexpr int kBlue = 2;

// Two sides that each ignore their own members. Red against Blue, and Default against itself, stay
// colliding because only the two same-side pairs are switched off.
LayerMatrix armyLayers() {
    LayerMatrix matrix;
    matrix.addLayer("Default");
    matrix.addLayer("Red");
    matrix.addLayer("Blue");
    matrix.setCollides(kRed, kRed, false);
    matrix.setCollides(kBlue, kBlue, false);
    return matrix;
}

// Static unless told otherwise. The size is the full width and height, so {2, 1} at the origin
// spans x from -1 to 1 and y from -0.5 to 0.5. The user data must not be 0, which createBody
// refuses.
BodyDef box(std::uint64_t userData, Vec2 position, Vec2 size = {1, 1}, int layer = kDefault, bool dynamic = false) {
    BodyDef def;
    def.userData = userData;
    def.position = position;
    def.size = size;
    def.layer = layer;
    def.dynamic = dynamic;
    return def;
}

// Dynamic by default, unlike box(). Two static bodies never pair, so a default circle against a
// default box is the simplest scene that gives contacts.
BodyDef circle(std::uint64_t userData, Vec2 position, float radius, int layer = kDefault, bool dynamic = true) {
    BodyDef def = box(userData, position, {1, 1}, layer, dynamic);
    def.shape = ShapeKind::Circle;
    def.radius = radius;
    return def;
}

// One contact event with its pair in a fixed order, so tests need not know which body Box2D calls A.
struct Seen {
    ContactPhase phase;
    // User data of the two bodies, smaller first, not their BodyIds.
    std::uint64_t low;
    std::uint64_t high;
    bool operator==(const Seen&) const = default;
};

// Sorting the arguments here, as take() does for real events, makes begin(2, 1) equal to begin(1,
// 2).
Seen begin(std::uint64_t a, std::uint64_t b) { return {ContactPhase::Begin, std::min(a, b), std::max(a, b)}; }
Seen end(std::uint64_t a, std::uint64_t b) { return {ContactPhase::End, std::min(a, b), std::max(a, b)}; }

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, which would
// otherwise show the struct as raw bytes.
void PrintTo(const Seen& s, std::ostream* os) {
    *os << (s.phase == ContactPhase::Begin ? "Begin(" : "End(") << s.low << ", " << s.high << ")";
}

class PhysicsWorldTest : public ::testing::Test {
protected:
    // Drains the world's queue and returns it in queue order. The buffer is cleared first because
    // takeContacts adds to what the vector already holds, so events of an earlier call would be
    // returned again.
    std::vector<Seen> take() {
        m_events.clear();
        m_world.takeContacts(m_events);
        std::vector<Seen> seen;
        for (const ContactEvent& e : m_events) {
            seen.push_back({e.phase, std::min(e.a, e.b), std::max(e.a, e.b)});
        }
        return seen;
    }
    // The queue is drained once, after the last frame, so the result covers all the frames
    // together and also whatever was still queued before the call.
    std::vector<Seen> stepAndTake(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_world.step(kFrame);
        return take();
    }
    using Events = std::vector<Seen>;

    // GoogleTest builds a new fixture for each test, so no bodies or events carry over from one
    // test to the next.
    PhysicsWorld m_world{armyLayers()};
    std::vector<ContactEvent> m_events;
};

// The box spans -1 to 1, so the circle of radius 0.5 is well clear at x = 5 and overlaps at the
// two inner positions. The 30-frame runs check that a lasting overlap, or a lasting gap, is not
// reported again.
TEST_F(PhysicsWorldTest, TeleportingInAndOutGivesExactlyOneBeginAndOneEnd) {
    m_world.createBody(box(1, {0, 0}, {2, 2}));
    const BodyId mover = m_world.createBody(circle(2, {5, 0}, 0.5f));
    EXPECT_EQ(stepAndTake(), Events{});

    m_world.setTransform(mover, {0.5f, 0.5f}, 0);
    EXPECT_EQ(take(), Events{}) << "nothing is reported before the step";
    EXPECT_EQ(stepAndTake(), Events{begin(1, 2)});
    m_world.setTransform(mover, {-0.5f, 0}, 0); // still inside
    EXPECT_EQ(stepAndTake(30), Events{});

    m_world.setTransform(mover, {5, 0}, 0);
    EXPECT_EQ(stepAndTake(), Events{end(1, 2)});
    EXPECT_EQ(stepAndTake(30), Events{});
}

// Three steps run without a take between them, so the queue has to hold Begin, End, Begin across
// frames.
TEST_F(PhysicsWorldTest, EventsWaitInOrderAndCarryIdsAndUserData) {
    const BodyId fixed = m_world.createBody(box(10, {0, 0}));
    const BodyId mover = m_world.createBody(circle(20, {5, 0}, 0.25f));
    m_world.setTransform(mover, {0, 0}, 0);
    m_world.step(kFrame);
    m_world.setTransform(mover, {5, 0}, 0);
    m_world.step(kFrame);
    m_world.setTransform(mover, {0, 0}, 0);
    m_world.step(kFrame);

    std::vector<ContactEvent> out;
    m_world.takeContacts(out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].phase, ContactPhase::Begin);
    EXPECT_EQ(out[1].phase, ContactPhase::End);
    EXPECT_EQ(out[2].phase, ContactPhase::Begin);
    // Either body may come first, but the id and the user data on one side must belong to the same
    // body.
    for (const ContactEvent& e : out) {
        EXPECT_TRUE((e.a == 10 && e.bodyA == fixed && e.b == 20 && e.bodyB == mover) ||
                    (e.a == 20 && e.bodyA == mover && e.b == 10 && e.bodyB == fixed));
    }
    // The vector is deliberately not cleared: a size still at 3 shows that the second take added
    // nothing and left the old entries alone.
    m_world.takeContacts(out);
    EXPECT_EQ(out.size(), 3u) << "the queue was emptied by the first take";
}

TEST_F(PhysicsWorldTest, VelocityMovesByExactlyVTimesDtAndContactsFollow) {
    // 300 units/s is 5 units a frame: further than Box2D's own solver would let a body travel.
    const BodyId shot = m_world.createBody(circle(1, {0, 0}, 0.1f, kRed));
    // One unit wide, so it spans x from 19.5 to 20.5.
    m_world.createBody(box(2, {20, 0}, {1, 4}, kBlue, true));
    m_world.setVelocity(shot, {300, -60});
    EXPECT_EQ(m_world.velocity(shot), (Vec2{300, -60}));

    // 300 / 60 = 5 and -60 / 60 = -1, with no cap on the distance covered in one step.
    m_world.step(kFrame);
    EXPECT_FLOAT_EQ(m_world.position(shot).x, 5.0f);
    EXPECT_FLOAT_EQ(m_world.position(shot).y, -1.0f);

    m_world.setTransform(shot, {0, 0}, 0);
    m_world.setVelocity(shot, {30, 0}); // half a unit a frame
    // 39 frames of half a unit end at x = 19.5, where the shot of radius 0.1 reaches 19.6. One
    // frame earlier it reached only 19.1, so the Begin belongs to the last step and must be judged
    // from the position after the move.
    std::vector<Seen> seen = stepAndTake(39);
    EXPECT_EQ(seen, Events{begin(1, 2)}) << "at x = 19.5 the shot's edge is inside the box";
    // At x = 20.5 the shot still overlaps the box; at 21 its trailing edge is at 20.9, past the
    // box's 20.5.
    EXPECT_EQ(stepAndTake(3), Events{end(1, 2)}) << "at x = 21 it has left again";
    EXPECT_NEAR(m_world.position(shot).x, 21.0f, 1e-3f);

    // Disabling stops the movement but keeps the stored velocity.
    m_world.setEnabled(shot, false);
    m_world.step(kFrame);
    EXPECT_NEAR(m_world.position(shot).x, 21.0f, 1e-3f) << "a disabled body stays put";
    EXPECT_EQ(m_world.velocity(shot), (Vec2{30, 0}));
}

// A pair needs both layers that collide and at least one dynamic body. The boxes are 1 wide and
// 0.5 apart, so they overlap in each case and only those two rules decide the outcome.
TEST_F(PhysicsWorldTest, LayersThatDoNotCollideNeverPair) {
    struct Case {
        int layerA;
        bool dynamicA;
        int layerB;
        bool dynamicB;
        bool pairs;
    };
    const Case cases[] = {
        {kRed, true, kRed, true, false},        {kBlue, true, kBlue, false, false},
        {kRed, true, kBlue, true, true},        {kRed, false, kBlue, true, true},
        {kDefault, true, kDefault, true, true}, {kRed, false, kBlue, false, false}, // two static bodies never pair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.layerA << (c.dynamicA ? " dynamic" : " static") << " vs " << c.layerB
                                          << (c.dynamicB ? " dynamic" : " static"));
        // Each case needs a world of its own, or bodies left by earlier cases would pair with the
        // new ones.
        PhysicsWorld world(armyLayers());
        world.createBody(box(1, {0, 0}, {1, 1}, c.layerA, c.dynamicA));
        world.createBody(box(2, {0.5f, 0}, {1, 1}, c.layerB, c.dynamicB));
        world.step(kFrame);
        std::vector<ContactEvent> out;
        world.takeContacts(out);
        EXPECT_EQ(out.size(), c.pairs ? 1u : 0u);
    }
}

// The units stand 0.001 apart and overlap many of their own side, yet only the 1000 pairs with the
// Blue box may be reported. Unit user data starts at 100, so a low value of 1 can only mean the
// Blue box.
TEST_F(PhysicsWorldTest, AMassedArmyOnlyPairsWithTheOtherSide) {
    for (std::uint64_t i = 0; i < 1000; ++i) {
        const BodyId unit =
            m_world.createBody(box(100 + i, {0.001f * static_cast<float>(i), 0}, {0.5f, 1}, kRed, true));
        // Ten frames at speed 1 move a unit about 0.17, so the last one ends near x = 1.17, still
        // inside the box that reaches x = 2. No End can therefore mix with the Begins.
        m_world.setVelocity(unit, {1, 0});
    }
    m_world.createBody(box(1, {0, 0}, {4, 4}, kBlue, true));
    std::vector<Seen> seen = stepAndTake(10);
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(),
                            [](const Seen& s) { return s.phase == ContactPhase::Begin && s.low == 1; }));
    EXPECT_EQ(m_world.bodyCount(), 1001u);
}

TEST_F(PhysicsWorldTest, DisabledBodyNeitherPairsNorIsFoundAndDisablingEndsItsContacts) {
    m_world.createBody(box(1, {0, 0}, {2, 2}));
    BodyDef def = circle(2, {0, 0}, 0.5f);
    // Created disabled right on top of the box, so a Begin in the next step would mean the flag
    // was ignored at creation.
    def.enabled = false;
    const BodyId unit = m_world.createBody(def);
    EXPECT_FALSE(m_world.isEnabled(unit));
    EXPECT_EQ(stepAndTake(), Events{});
    // A disabled body can still be moved, but a query centred on its new place must not find it.
    m_world.setTransform(unit, {5, 5}, 0);
    EXPECT_EQ(m_world.overlapCircle({5, 5}, 1, ~0u), 0u);

    m_world.setTransform(unit, {0, 0}, 0);
    m_world.setEnabled(unit, true);
    EXPECT_TRUE(m_world.isEnabled(unit));
    EXPECT_EQ(stepAndTake(), Events{begin(1, 2)});

    m_world.setEnabled(unit, false);
    EXPECT_EQ(take(), Events{end(1, 2)}) << "queued by the disable itself, before any step";
    EXPECT_EQ(stepAndTake(), Events{});
}

// Covers both halves of destruction: the remaining partners get their End events, and the old id
// stays dead even after new bodies are created.
TEST_F(PhysicsWorldTest, DestroyingATouchingBodyEndsItsContactsAndRetiresItsId) {
    const BodyId fence = m_world.createBody(box(1, {0, 0}, {2, 2}));
    const BodyId unit = m_world.createBody(circle(2, {0, 0}, 0.5f));
    m_world.createBody(circle(3, {0.5f, 0}, 0.5f));
    // All three overlap one another, and the order of Begins within one step is not part of what
    // is tested.
    EXPECT_THAT(stepAndTake(), ::testing::UnorderedElementsAre(begin(1, 2), begin(1, 3), begin(2, 3)));

    m_world.destroyBody(unit);
    std::vector<ContactEvent> out;
    // The raw events are read here because take() drops the ids. Each End must still name the
    // destroyed body by both id and user data; the pair of 1 and 3 goes on and reports nothing.
    m_world.takeContacts(out);
    ASSERT_EQ(out.size(), 2u);
    for (const ContactEvent& e : out) {
        EXPECT_EQ(e.phase, ContactPhase::End);
        EXPECT_TRUE((e.bodyA == unit && e.a == 2) || (e.bodyB == unit && e.b == 2));
    }
    EXPECT_EQ(m_world.bodyCount(), 2u);

    // The stale id is ignored everywhere and never names the next body.
    m_world.destroyBody(unit);
    m_world.setTransform(unit, {0, 0}, 0);
    m_world.setVelocity(unit, {1, 1});
    m_world.setEnabled(unit, true);
    m_world.setShape(unit, ShapeKind::Box, {1, 1}, 0, {});
    // Reads through a stale id give false or a zero vector rather than another body's state.
    EXPECT_FALSE(m_world.isEnabled(unit));
    EXPECT_EQ(m_world.position(unit), (Vec2{}));
    EXPECT_EQ(m_world.velocity(unit), (Vec2{}));
    const BodyId next = m_world.createBody(circle(4, {9, 9}, 0.5f));
    EXPECT_NE(next, unit);
    EXPECT_NE(next, 0u);
    // Destroying the stale id again, now that a newer body exists, must not remove that body: 1, 3
    // and 4 remain, so the count is 3.
    m_world.destroyBody(unit);
    EXPECT_EQ(m_world.bodyCount(), 3u);
    EXPECT_EQ(m_world.position(fence), (Vec2{0, 0}));
    // Bodies 1 and 3 still overlap from before and 4 is far away, so nothing new is due.
    EXPECT_EQ(stepAndTake(), Events{});
}

// Empties the world body by body, disabling all of them before destroying any, and then checks
// that it behaves like a fresh one.
TEST_F(PhysicsWorldTest, AWorldEmptiedAtOnceIsLeftEmptyAndUsable) {
    std::vector<BodyId> old;
    for (int i = 0; i < 50; ++i) old.push_back(m_world.createBody(circle(10 + i, {0.1f * i, 0}, 0.5f)));
    old.push_back(m_world.createBody(box(1, {0, 0}, {20, 2})));
    stepAndTake();

    for (BodyId id : old) m_world.setEnabled(id, false);
    for (BodyId id : old) m_world.destroyBody(id);
    // Drained so that the exact comparison after the next step sees only the new pair.
    take(); // the removals' own ends
    EXPECT_EQ(m_world.bodyCount(), 0u);
    EXPECT_EQ(m_world.overlapCircle({0, 0}, 5, ~0u), 0u);

    const BodyId fence = m_world.createBody(box(2, {0, 0}, {2, 2}));
    const BodyId unit = m_world.createBody(circle(3, {0, 0}, 0.5f));
    for (BodyId id : old) {
        EXPECT_NE(id, fence);
        EXPECT_NE(id, unit);
        m_world.destroyBody(id); // stale: ignored
    }
    EXPECT_EQ(m_world.bodyCount(), 2u);
    EXPECT_EQ(stepAndTake(), Events{begin(2, 3)});
    // Both new bodies cover the origin, and either may be the answer, so only a hit is required.
    EXPECT_EQ(m_world.overlapCircle({0, 0}, 0.1f, ~0u) != 0u, true);
    m_world.destroyBody(unit);
    EXPECT_EQ(take(), Events{end(2, 3)});
}

// A scene left whole: no end is reported for the bodies that went, old ids name nothing, and
// the next scene's bodies pair as in a new world.
TEST_F(PhysicsWorldTest, DestroyAllEmptiesTheWorldInOneGoAndLeavesItUsable) {
    std::vector<BodyId> old;
    for (int i = 0; i < 50; ++i) old.push_back(m_world.createBody(circle(10 + i, {0.1f * i, 0}, 0.5f)));
    old.push_back(m_world.createBody(box(1, {0, 0}, {20, 2})));
    EXPECT_FALSE(stepAndTake().empty());
    // The long box ends at x = 10, so at x = 30 this circle has left all its partners. The step
    // queues those Ends and they are left undrained on purpose.
    m_world.setTransform(old[0], {30, 0}, 0); // its ends wait in the queue...
    m_world.step(kFrame);

    m_world.destroyAll();
    EXPECT_TRUE(take().empty()) << "...and go with the world";
    EXPECT_EQ(m_world.bodyCount(), 0u);
    // The circle and the sweep both cross the place where the bodies stood, so a leftover shape
    // would be found.
    EXPECT_EQ(m_world.overlapCircle({0, 0}, 50, ~0u), 0u);
    EXPECT_EQ(m_world.sweepCircle({-40, 0}, {40, 0}, 1, ~0u), 0u);

    const BodyId fence = m_world.createBody(box(2, {0, 0}, {2, 2}));
    const BodyId unit = m_world.createBody(circle(3, {0, 0}, 0.5f));
    for (BodyId id : old) {
        EXPECT_NE(id, fence);
        EXPECT_NE(id, unit);
        // Old ids must not reach the new bodies: had one disabled or destroyed the fence or the
        // unit, the count or the Begin below would be wrong.
        m_world.setEnabled(id, false); // stale: ignored
        m_world.destroyBody(id);
    }
    EXPECT_EQ(m_world.bodyCount(), 2u);
    EXPECT_EQ(stepAndTake(), Events{begin(2, 3)});
    EXPECT_NE(m_world.overlapCircle({0, 0}, 0.1f, ~0u), 0u);
    m_world.destroyAll();
    m_world.destroyAll(); // an empty world, and one retired world still being freed
    EXPECT_EQ(m_world.bodyCount(), 0u);
}

// At most one body is alive at a time, which invites the reuse of one slot 10000 times; each id
// must differ all the same.
TEST_F(PhysicsWorldTest, IdsAreNeverHandedOutTwiceEvenWhenOneSlotIsReusedForAges) {
    std::vector<BodyId> ids;
    for (int i = 0; i < 10000; ++i) {
        ids.push_back(m_world.createBody(box(1, {0, 0})));
        m_world.destroyBody(ids.back());
    }
    // Sorting puts equal ids next to each other, where adjacent_find can see them.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_NE(ids.front(), 0u);
    EXPECT_EQ(m_world.bodyCount(), 0u);
}

// The fence is static, so the circle is the only dynamic body of the pair. Box2D does not update
// contacts when neither body is awake, so a sleeping circle would miss the fence's arrival and
// departure.
TEST_F(PhysicsWorldTest, ARestingDynamicBodyKeepsSeeingContacts) {
    m_world.createBody(circle(1, {0, 0}, 0.5f));
    const BodyId fence = m_world.createBody(box(2, {10, 0}));
    EXPECT_EQ(stepAndTake(600), Events{}); // ten seconds at rest: long enough to have fallen asleep
    m_world.setTransform(fence, {0, 0}, 0);
    EXPECT_EQ(stepAndTake(), Events{begin(1, 2)});
    m_world.setTransform(fence, {10, 0}, 0);
    EXPECT_EQ(stepAndTake(), Events{end(1, 2)});
}

// Pairs of bodies that stood still are not tested again; whatever changes one of them must
// still be seen at the next step.
TEST_F(PhysicsWorldTest, AStillCrowdKeepsItsContactsAndSeesEveryChange) {
    // One way of changing the enemy after the crowd has settled, and whether it should still touch
    // the crowd afterwards.
    struct Case {
        const char* change;
        std::function<void(PhysicsWorld&, BodyId)> apply;
        bool touchingAfter;
    };
    const std::vector<Case> cases = {
        {"moved away",
         [](PhysicsWorld& w, BodyId b) {
             w.setTransform(b, {9, 0}, 0);
         },
         false},
        {"its shape moved off",
         [](PhysicsWorld& w, BodyId b) {
             // The body stays at x = 0.2, but the offset carries its tiny circle to x = 9.2, away
             // from the crowd.
             w.setShape(b, ShapeKind::Circle, {}, 0.05f, {9, 0});
         },
         false},
        {"moved to its own side's layer", [](PhysicsWorld& w, BodyId b) { w.setLayer(b, kRed); }, false},
        {"made a fixed body", [](PhysicsWorld& w, BodyId b) { w.setDynamic(b, false); }, true},
        {"switched off and on",
         [](PhysicsWorld& w, BodyId b) {
             // No step runs between the two calls, so the Ends queued by the disable must be
             // followed by new Begins at the next step.
             w.setEnabled(b, false);
             w.setEnabled(b, true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        PhysicsWorld world(armyLayers());
        std::vector<ContactEvent> events;
        // Does the work of take() for this case's own world.
        auto seen = [&] {
            events.clear();
            world.takeContacts(events);
            Events out;
            for (const ContactEvent& e : events) out.push_back({e.phase, std::min(e.a, e.b), std::max(e.a, e.b)});
            return out;
        };
        std::vector<BodyId> crowd;
        // Centres run from 0 to 0.5 and the enemy stands at 0.2, so the farthest is 0.3 away
        // against a radius sum of 1: the enemy touches all six. The crowd shares a layer and does
        // not pair with itself.
        for (int i = 0; i < 6; ++i) crowd.push_back(world.createBody(circle(10 + i, {0.1f * i, 0}, 0.5f, kRed)));
        const BodyId enemy = world.createBody(circle(1, {0.2f, 0}, 0.5f, kBlue));
        for (int i = 0; i < 60; ++i) world.step(kFrame);
        EXPECT_EQ(seen().size(), crowd.size()) << "every pair with the enemy began";
        c.apply(world, enemy);
        for (int i = 0; i < 3; ++i) world.step(kFrame);
        const Events after = seen();
        if (c.touchingAfter) {
            // Counting instead of comparing lists accepts either no events at all or matching Ends
            // and Begins, since a change that keeps the overlap may or may not restart the
            // contact.
            const std::size_t begins =
                std::count_if(after.begin(), after.end(), [](const Seen& e) { return e.phase == ContactPhase::Begin; });
            EXPECT_EQ(begins, after.size() - begins) << "every End is followed by a Begin";
        } else {
            EXPECT_EQ(after.size(), crowd.size());
            for (const Seen& e : after) EXPECT_EQ(e.phase, ContactPhase::End);
        }
        // Undoes whichever change was applied, so the last check starts from the same scene in
        // each case. The events this causes are drained and dropped.
        world.setTransform(enemy, {0.3f, 0}, 0);
        world.setLayer(enemy, kBlue);
        world.setShape(enemy, ShapeKind::Circle, {}, 0.5f, {});
        world.setDynamic(enemy, true);
        for (int i = 0; i < 3; ++i) world.step(kFrame);
        seen();
        // Created far off and then moved, so that it arrives on a crowd at rest. It is Blue like
        // the enemy and does not pair with it, which leaves exactly one Begin per crowd member.
        const BodyId newcomer = world.createBody(box(99, {20, 0}, {1, 1}, kBlue, false));
        world.setTransform(newcomer, {0.2f, 0}, 0);
        world.step(kFrame);
        EXPECT_EQ(seen().size(), crowd.size()) << "a fixed body placed on a still crowd touches all of it";
    }
}

// The first box ends at x = 0.5 and the unit is centred at 2, so half the unit's width must exceed
// 1.5 to touch it.
TEST_F(PhysicsWorldTest, ReshapingKeepsOngoingOverlapsUnlessTheKindChanges) {
    m_world.createBody(box(1, {0, 0}, {1, 1}));
    const BodyId unit = m_world.createBody(box(2, {2, 0}, {1, 1}, kDefault, true));
    EXPECT_EQ(stepAndTake(), Events{});

    m_world.setShape(unit, ShapeKind::Box, {3.2f, 1}, 0, {}); // now reaches x = 0.4
    EXPECT_EQ(stepAndTake(), Events{begin(1, 2)});
    // The magnitude counts: half of 3.4 reaches x = 0.3, the overlap goes on and no event is due.
    m_world.setShape(unit, ShapeKind::Box, {-3.4f, 1}, 0, {}); // a flip by negative scale
    EXPECT_EQ(stepAndTake(), Events{});
    // The circle reaches x = 0.3 as well, but changing from box to circle restarts the contact,
    // giving an End and then a Begin in one step.
    m_world.setShape(unit, ShapeKind::Circle, {}, 1.7f, {});
    EXPECT_EQ(stepAndTake(), (Events{end(1, 2), begin(1, 2)}));
    m_world.setShape(unit, ShapeKind::Circle, {}, 1.0f, {1, 0}); // offset toward x: now starts at 2
    EXPECT_EQ(stepAndTake(), Events{end(1, 2)});
}

// The cases sit where a test on bounding boxes, on the unrotated box or on the body's position
// would give a different answer from one on the true shape.
TEST_F(PhysicsWorldTest, OverlapCircleFindsShapesNotBoundsAndHonoursTheMask) {
    m_world.createBody(box(1, {0, 0}, {2, 1}, kRed));
    BodyDef rotated = box(2, {10, 0}, {4, 0.5f}, kBlue);
    rotated.angleDegrees = 90; // 0.5 wide, 4 tall
    m_world.createBody(rotated);
    BodyDef offsetCircle = circle(3, {20, 0}, 1, kBlue, false);
    offsetCircle.offset = {0, 5};
    m_world.createBody(offsetCircle);
    const std::uint32_t all = m_world.layers().maskOf({"Default", "Red", "Blue"});
    const std::uint32_t blue = m_world.layers().maskOf({"Blue"});

    struct Case {
        Vec2 centre;
        float radius;
        std::uint32_t mask;
        // User data of the expected body, or 0 when nothing should be found.
        std::uint64_t found;
    };
    // For the corner case, (1.2, 0.7) is about 0.28 from the corner at (1, 0.5), more than the
    // radius of 0.25. For the last case, (20.8, 5.8) is about 1.13 from the centre at (20, 5),
    // more than the radius sum of 1.1.
    const Case cases[] = {
        {{0, 0}, 0.1f, all, 1},         {{1.2f, 0}, 0.3f, all, 1}, // reaches the box's right edge at 1.0
        {{1.2f, 0}, 0.1f, all, 0},      {{1.2f, 0.7f}, 0.25f, all, 0}, // inside the corner's bounding square, outside the box
        {{0, 0}, 0.1f, blue, 0},        {{0, 0}, 5.0f, 0, 0},          {{10, 1.9f}, 0.05f, blue, 2},
        {{11, 0}, 0.5f, blue, 0}, // the unrotated box would reach x = 12
        {{20, 5.5f}, 0.1f, blue, 3},    {{20, 0}, 0.5f, blue, 0}, // the body's own position, away from its shape
        {{20.8f, 5.8f}, 0.1f, blue, 0}, // inside the circle's bounds, outside the circle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.centre.x << ", " << c.centre.y << ") r " << c.radius);
        EXPECT_EQ(m_world.overlapCircle(c.centre, c.radius, c.mask), c.found);
    }
}

// A damage point in a crowd of its foes looks for the one fence part among them: the crowd the
// filter refuses must cost no shape tests, and must neither hide the part nor stand in for it.
TEST_F(PhysicsWorldTest, AFilteredQueryTestsTheShapesOfOnlyWhatItAccepts) {
    for (std::uint64_t i = 1; i <= 40; ++i) m_world.createBody(box(i, {0, 0}, {1, 1}, kRed, true));
    // Spans x from 0 to 1, so it overlaps both the query circle and the crowd at the origin.
    m_world.createBody(box(100, {0.5f, 0}, {1, 1}, kRed));
    m_world.createBody(box(101, {0.2f, 5}, {1, 1}, kRed)); // accepted, bounds apart from the circle
    const std::uint32_t red = m_world.layers().maskOf({"Red"});
    // The filter is given a body's user data; the crowd uses 1 to 40 and the two fence parts 100
    // and 101.
    const auto fence = [](std::uint64_t userData) { return userData >= 100; };
    const auto nothing = [](std::uint64_t) { return false; };
    const std::uint64_t before = m_world.shapeTests();
    EXPECT_EQ(m_world.overlapCircle({0, 0}, 0.7f, red, fence), 100u);
    EXPECT_EQ(m_world.overlapCircle({0, 0}, 0.7f, red, nothing), 0u);
    // Both queries together cost one shape test, the one on body 100. The crowd is refused by the
    // filter, and body 101 is dropped by its bounds.
    EXPECT_EQ(m_world.shapeTests() - before, 1u);
    EXPECT_NE(m_world.overlapCircle({0, 0}, 0.7f, red), 0u); // unfiltered, the crowd is found
}

// A circle clearly inside or clear of a box or a circle is decided from the shape's extents;
// Box2D's iterative test is left only the circles within a hair of an edge, and the answers
// are the same either way.
TEST_F(PhysicsWorldTest, OnlyACircleAtAShapesEdgeNeedsTheGeneralTest) {
    m_world.createBody(box(1, {0, 0}, {2, 1}, kRed)); // x within 1, y within 0.5
    BodyDef turned = box(2, {10, 0}, {4, 0.5f}, kRed);
    turned.angleDegrees = 30;
    m_world.createBody(turned);
    m_world.createBody(circle(3, {20, 0}, 1, kRed, false));
    const std::uint32_t red = m_world.layers().maskOf({"Red"});
    // Unit vector along the turned box's long side. The box's end lies 2 units out, so a circle of
    // radius 0.2 just touches it at 2.2: 2.1 overlaps, 2.3 misses and 2.1995 is in by 0.0005.
    const Vec2 along30{std::cos(30 * kDegToRad), std::sin(30 * kDegToRad)};
    struct Case {
        const char* what;
        Vec2 centre;
        float radius;
        std::uint64_t found;
        // Whether the query should have to fall back on Box2D's iterative test.
        bool general;
    };
    // The box's right edge is at x = 1, so a circle of radius 0.3 touches it at 1.3; the two hair
    // cases lie 0.0005 either side of that. Off the corner, the distance is about 0.35, a clear
    // miss even though the circle's bounds overlap the box.
    const Case cases[] = {
        {"deep in the box", {0.2f, 0.1f}, 0.3f, 1, false},
        {"reaching its right edge", {1.2f, 0}, 0.3f, 1, false},
        {"short of its right edge", {1.4f, 0}, 0.3f, 0, false},
        {"a hair into its edge", {1.2995f, 0}, 0.3f, 1, true},
        {"a hair short of its edge", {1.3005f, 0}, 0.3f, 0, true},
        {"off its corner", {1.25f, 0.75f}, 0.3f, 0, false},
        {"on the turned box's far end", Vec2{10, 0} + along30 * 2.1f, 0.2f, 2, false},
        {"past the turned box's far end", Vec2{10, 0} + along30 * 2.3f, 0.2f, 0, false},
        {"a hair onto the turned box's end", Vec2{10, 0} + along30 * 2.1995f, 0.2f, 2, true},
        {"in the circle", {20.5f, 0.5f}, 0.1f, 3, false},
        {"beside the circle", {21.5f, 0}, 0.4f, 0, false},
        {"a hair into the circle's rim", {21.4995f, 0}, 0.5f, 3, true},
    };
    for (const Case& c : cases) {
        // The counter runs on across queries, so each case looks at the difference. The bodies are
        // about 10 apart, so a query comes near only one of them.
        const std::uint64_t before = m_world.generalShapeTests();
        EXPECT_EQ(m_world.overlapCircle(c.centre, c.radius, red), c.found) << c.what;
        EXPECT_EQ(m_world.generalShapeTests() - before, c.general ? 1u : 0u) << c.what;
    }
}

// User data 0 would look like "nothing found" in a query's answer, and layer 3 is past the last of
// the three layers. Both throw, and neither may leave a body behind.
TEST_F(PhysicsWorldTest, RefusesBodiesItCouldNotReportOn) {
    EXPECT_THROW(m_world.createBody(box(0, {0, 0})), std::invalid_argument);
    EXPECT_THROW(m_world.createBody(box(1, {0, 0}, {1, 1}, 3)), std::invalid_argument);
    EXPECT_EQ(m_world.bodyCount(), 0u);
}

} // namespace
} // namespace palisade
