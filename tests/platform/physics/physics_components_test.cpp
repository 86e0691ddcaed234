#include "platform/engine_fixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/physics_system.h"

namespace palisade::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kDefault = 0, kRed = 1, kBlue = 2; // the fixture's layers; Red never touches Red

class PhysicsComponentsTest : public EngineTest {
protected:
    // A moving object (it has a Rigidbody2D) with a 1x1 box.
    GameObject& mover(const std::string& name, Vec3 at, int layer = kDefault) {
        GameObject& o = make(name);
        o.setLayer(layer);
        o.setPosition(at);
        o.addComponent<Rigidbody2D>();
        o.addComponent<BoxCollider2D>();
        return o;
    }
    // A fixed object with a circle of radius 0.5.
    GameObject& post(const std::string& name, Vec3 at, int layer = kDefault) {
        GameObject& o = make(name);
        o.setLayer(layer);
        o.setPosition(at);
        o.addComponent<CircleCollider2D>();
        return o;
    }
    // Only the contact entries of a probe.
    std::vector<std::string> contacts(const std::string& label) {
        std::vector<std::string> out;
        for (const std::string& e : entriesOf(label))
            if (e.rfind("enter", 0) == 0 || e.rfind("exit", 0) == 0) out.push_back(e);
        return out;
    }
    PhysicsSystem& physics() { return world().physics(); }
};

TEST_F(PhysicsComponentsTest, MovedObjectsBeginAndEndTouchingOnceForEveryComponentOfBoth) {
    GameObject& runner = mover("Runner", {-5, 0, 0});
    addProbe(runner, "runner");
    addProbe(runner, "runner too");
    addProbe(post("Post", {0, 0, 0}), "post");
    runFrames(2);

    runner.setPosition({0, 0, 0});
    runFrames(1);
    EXPECT_THAT(contacts("runner"), ElementsAre("enter Post")) << "delivered in the frame of the step that saw it";
    runner.setPosition({0.3f, 0, 0}); // still touching
    runFrames(5);
    runner.setPosition({5, 0, 0});
    runFrames(5);
    runner.setPosition({-0.3f, 0, 0});
    runFrames(1);
    EXPECT_THAT(contacts("runner"), ElementsAre("enter Post", "exit Post", "enter Post"));
    EXPECT_THAT(contacts("runner too"), ElementsAre("enter Post", "exit Post", "enter Post"));
    EXPECT_THAT(contacts("post"), ElementsAre("enter Runner", "exit Runner", "enter Runner"));
}

TEST_F(PhysicsComponentsTest, TheLayerMatrixDecidesWhichPairsTouch) {
    struct Case {
        int moving, fixed;
        bool touches;
    };
    const Case cases[] = {{kRed, kRed, false}, {kRed, kBlue, true}, {kBlue, kRed, true}, {kDefault, kRed, true}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float x = 10.0f * static_cast<float>(i);
        addProbe(mover("M" + std::to_string(i), {x, 0, 0}, cases[i].moving), "m" + std::to_string(i));
        post("F" + std::to_string(i), {x, 0, 0}, cases[i].fixed);
    }
    runFrames(2);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(contacts("m" + std::to_string(i)).size(), cases[i].touches ? 1u : 0u);
    }
}

TEST_F(PhysicsComponentsTest, OverlapCircleReturnsOneColliderOnTheMask) {
    mover("Red A", {0, 0, 0}, kRed);
    mover("Red B", {0.2f, 0, 0}, kRed);
    GameObject& blue = post("Blue", {0, 0.1f, 0}, kBlue);
    const LayerMask red{1u << kRed}, blueMask{1u << kBlue}, defaultOnly{1u << kDefault};

    Collider* found = physics().overlapCircle({0, 0}, 1.0f, red);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject().layer(), kRed);
    Collider* b = physics().overlapCircle({0, 0}, 1.0f, blueMask);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(&b->gameObject(), &blue);
    EXPECT_EQ(physics().overlapCircle({0, 0}, 1.0f, defaultOnly), nullptr);
    EXPECT_EQ(physics().overlapCircle({20, 0}, 1.0f, LayerMask{~0u}), nullptr);
}

// The untagged volume on the first layer searched would be the plain query's answer.
TEST_F(PhysicsComponentsTest, ATaggedOverlapLooksPastVolumesWithOtherTags) {
    mover("In the way", {0, 0, 0}, kRed);
    GameObject& wanted = post("Wanted", {0.3f, 0, 0}, kBlue);
    wanted.setTag("Target");
    runFrames(1);
    const LayerMask both{1u << kRed | 1u << kBlue};
    ASSERT_EQ(physics().overlapCircle({0, 0}, 0.2f, both)->gameObject().name(), "In the way");
    Collider* found = physics().overlapCircle({0, 0}, 0.2f, both, "Target");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(&found->gameObject(), &wanted);
    EXPECT_EQ(physics().overlapCircle({0, 0}, 0.2f, LayerMask{1u << kRed}, "Target"), nullptr);
    EXPECT_EQ(physics().overlapCircle({0, 0}, 0.2f, both, "Nobody"), nullptr);
}

// Asked for several tags at once, the one walk answers each place as the query for that tag
// alone would, with several volumes of a tag in the circle, a tag asked twice and one absent.
TEST_F(PhysicsComponentsTest, ATaggedOverlapForSeveralTagsAnswersAsOneQueryForEach) {
    const int layers[] = {kRed, kBlue, kDefault, kRed, kBlue};
    const char* tags[] = {"Fence", "Soldier", "Fence", "Soldier", "Shot"};
    for (int i = 0; i < 5; ++i) {
        GameObject& o = i % 2 ? post("Volume" + std::to_string(i), {0.1f * float(i), 0, 0}, layers[i])
                              : mover("Volume" + std::to_string(i), {0.1f * float(i), 0, 0}, layers[i]);
        o.setTag(tags[i]);
    }
    runFrames(1);
    const LayerMask masks[] = {LayerMask{~0u}, LayerMask{1u << kBlue}, LayerMask{1u << kRed | 1u << kDefault}};
    const std::vector<std::vector<std::string_view>> asks = {
        {"Fence", "Soldier"}, {"Soldier", "Fence", "Soldier"}, {"Nobody", "Shot"}, {"Shot"}, {}};
    for (const LayerMask mask : masks) {
        for (const std::vector<std::string_view>& ask : asks) {
            std::vector<Collider*> found(ask.size(), reinterpret_cast<Collider*>(1));
            physics().overlapCircleTags({0.2f, 0}, 0.6f, mask, ask, found);
            for (std::size_t i = 0; i < ask.size(); ++i)
                EXPECT_EQ(found[i], physics().overlapCircle({0.2f, 0}, 0.6f, mask, ask[i]))
                    << "mask " << mask.bits << ", place " << i << " (" << ask[i] << ")";
        }
    }
}

TEST_F(PhysicsComponentsTest, ADisabledColliderOrInactiveObjectNeitherTouchesNorIsFound) {
    GameObject& runner = mover("Runner", {0, 0, 0});
    addProbe(runner, "runner");
    GameObject& target = post("Post", {0, 0, 0}, kBlue);
    addProbe(target, "post");
    Collider& runnerBox = *runner.getComponent<Collider>();
    runnerBox.setEnabled(false);
    target.setActive(false);
    runFrames(3);
    EXPECT_THAT(contacts("runner"), IsEmpty());
    EXPECT_EQ(physics().overlapCircle({0, 0}, 0.1f, LayerMask{~0u}), nullptr);

    target.setActive(true);
    runFrames(1);
    EXPECT_THAT(contacts("runner"), IsEmpty()) << "the runner's own volume is still off";
    EXPECT_EQ(physics().overlapCircle({0, 0}, 0.1f, LayerMask{1u << kDefault}), nullptr);
    runnerBox.setEnabled(true);
    runFrames(1);
    EXPECT_THAT(contacts("runner"), ElementsAre("enter Post"));
    EXPECT_EQ(physics().overlapCircle({0, 0}, 0.1f, LayerMask{1u << kDefault}), &runnerBox);

    // Switching an object off ends its touches; only the side still in play hears of it.
    runner.setActive(false);
    runFrames(1);
    EXPECT_THAT(contacts("runner"), ElementsAre("enter Post"));
    EXPECT_THAT(contacts("post"), ElementsAre("enter Runner", "exit Runner"));
}

// Every shot a Gatling fires is a new copy: its body must enter the broad phase once, not be
// made switched on, switched off by its awake and switched on again by its onEnable.
TEST_F(PhysicsComponentsTest, ANewVolumeIsSwitchedOnOnceAndOnlyWhenItsObjectIsActive) {
    struct Switches : PhysicsTrace {
        std::vector<std::string> seen;
        void created(BodyId, const BodyDef& def) override { seen.push_back(def.enabled ? "made on" : "made off"); }
        void enabled(BodyId, bool on) override { seen.push_back(on ? "on" : "off"); }
    } trace;
    physics().bodies().setTrace(&trace);
    mover("Shot", {0, 0, 0});
    EXPECT_THAT(trace.seen, ElementsAre("made off", "on"));

    trace.seen.clear();
    GameObject& parked = make("Parked");
    parked.setActive(false);
    parked.addComponent<BoxCollider2D>();
    EXPECT_THAT(trace.seen, IsEmpty()) << "no body before the object is first active";
    parked.setActive(true);
    EXPECT_THAT(trace.seen, ElementsAre("made off", "on"));
    physics().bodies().setTrace(nullptr);
}

// Leaving a scene takes its volumes all at once when nothing kept has one, and one by one when
// something does; either way what is left, and what the next scene makes, touches as before.
TEST_F(PhysicsComponentsTest, VolumesOfAKeptObjectOutliveTheSceneAndTheNextSceneTouchesAsUsual) {
    for (bool keepOne : {false, true}) {
        SCOPED_TRACE(keepOne ? "a kept volume" : "nothing kept");
        hookLog().clear();
        for (int i = 0; i < 20; ++i) post("Crowd", {0.2f * i, 0, 0}, kBlue);
        GameObject& keeper = mover("Keeper", {20, 0, 0});
        if (keepOne) world().dontDestroyOnLoad(keeper);
        addProbe(keeper, "keeper");
        runFrames(1);
        engine().loadSceneNow(0);
        runFrames(1);
        EXPECT_EQ(physics().bodies().bodyCount(), keepOne ? 1u : 0u);
        EXPECT_EQ(physics().overlapCircle({0, 0}, 5.0f, LayerMask{~0u}), nullptr);

        GameObject& target = post("Post", {20, 0, 0}, kBlue);
        addProbe(target, "post");
        runFrames(1);
        EXPECT_EQ(contacts("post"), keepOne ? std::vector<std::string>{"enter Keeper"} : std::vector<std::string>{});
        EXPECT_EQ(contacts("keeper").size(), keepOne ? 1u : 0u);
        engine().loadSceneNow(0);
        if (keepOne) world().destroy(keeper);
        runFrames(1);
    }
}

// A crowd's contacts come by the thousand a frame: the volume, body, sprite and set-up
// components of each side have no contact hooks and must not be called for them.
TEST_F(PhysicsComponentsTest, ContactsAreHandedOnlyToComponentsWithContactHooks) {
    GameObject& runner = mover("Runner", {-5, 0, 0});
    runner.addComponent<SpriteRenderer>();
    runner.addComponent<Holder>();
    addProbe(runner, "runner");
    GameObject& target = post("Post", {0, 0, 0});
    target.addComponent<Holder>();
    addProbe(target, "post");
    runFrames(1);
    const std::uint64_t before = physics().contactCalls();
    runner.setPosition({0, 0, 0});
    runFrames(1);
    EXPECT_THAT(contacts("runner"), ElementsAre("enter Post"));
    EXPECT_THAT(contacts("post"), ElementsAre("enter Runner"));
    EXPECT_EQ(physics().contactCalls() - before, 2u);
}

TEST_F(PhysicsComponentsTest, VelocityCarriesTheObjectIntoContact) {
    GameObject& runner = mover("Runner", {-3, 1, 0});
    addProbe(runner, "runner");
    post("Post", {0, 0, 0});
    Rigidbody2D& body = *runner.getComponent<Rigidbody2D>();
    body.setVelocity({3, -1});
    EXPECT_FLOAT_EQ(body.velocity().x, 3);
    runFrames(60);
    EXPECT_NEAR(runner.position().x, 0, 1e-3);
    EXPECT_NEAR(runner.position().y, 0, 1e-3);
    EXPECT_THAT(contacts("runner"), ElementsAre("enter Post"));
}

TEST_F(PhysicsComponentsTest, VolumesFollowTheirObjectsParentAndScale) {
    // The box sits on a child of the moving object; a mirrored stretch reaches the post.
    GameObject& rider = make("Rider");
    rider.setPosition({1.4f, 0, 0});
    rider.addComponent<Rigidbody2D>();
    GameObject& lance = make("Lance", &rider);
    lance.addComponent<BoxCollider2D>();
    addProbe(lance, "lance");
    GameObject& target = post("Post", {0, 0, 0});
    target.setLocalScale({0.2f, 0.2f, 1}); // radius 0.1
    runFrames(1);
    EXPECT_THAT(contacts("lance"), IsEmpty());
    rider.setLocalScale({-3, 1, 1}); // box now 3 wide: reaches 1.5 either side
    runFrames(1);
    EXPECT_THAT(contacts("lance"), ElementsAre("enter Post"));
}

// What a volume is made of may change after it was made: each change reaches its body by
// the next step.
TEST_F(PhysicsComponentsTest, ChangesToAVolumeAfterItWasMadeReachItsBody) {
    // Size and offset: the box grows onto the post, then is shifted off it.
    GameObject& runner = mover("Runner", {1.4f, 0, 0});
    addProbe(runner, "runner");
    post("Post", {0, 0, 0});
    runFrames(1);
    ASSERT_THAT(contacts("runner"), IsEmpty());
    auto& box = *runner.getComponent<BoxCollider2D>();
    box.setSize({3, 1});
    runFrames(1);
    EXPECT_THAT(contacts("runner"), ElementsAre("enter Post"));
    box.setOffset({4, 0});
    runFrames(1);
    EXPECT_THAT(contacts("runner"), ElementsAre("enter Post", "exit Post"));

    // Layer: a red mover on a red post touches nothing until it turns blue, and the overlap
    // query follows it to its new layer.
    GameObject& turncoat = mover("Turncoat", {10, 0, 0}, kRed);
    addProbe(turncoat, "turncoat");
    post("RedPost", {10, 0, 0}, kRed);
    runFrames(1);
    EXPECT_THAT(contacts("turncoat"), IsEmpty());
    turncoat.setLayer(kBlue);
    runFrames(1);
    EXPECT_THAT(contacts("turncoat"), ElementsAre("enter RedPost"));
    EXPECT_EQ(physics().overlapCircle({10.45f, 0.45f}, 0.05f, LayerMask{1u << kBlue}),
              turncoat.getComponent<Collider>());
    EXPECT_EQ(physics().overlapCircle({10.45f, 0.45f}, 0.05f, LayerMask{1u << kRed}), nullptr);
    turncoat.setLayer(kRed);
    runFrames(1);
    EXPECT_THAT(contacts("turncoat"), ElementsAre("enter RedPost", "exit RedPost"));
}

// Bringing bodies up to date costs only what moved or changed: a still crowd is not
// recomputed, and each kind of change makes exactly the volumes it touches recomputed.
TEST_F(PhysicsComponentsTest, OnlyVolumesThatMovedOrChangedAreSynced) {
    GameObject& rider = make("Rider");
    rider.addComponent<Rigidbody2D>();
    GameObject& lance = make("Lance", &rider);
    lance.addComponent<BoxCollider2D>();
    GameObject& runner = mover("Runner", {4, 0, 0});
    GameObject& thrown = mover("Thrown", {8, 0, 0});
    thrown.getComponent<Rigidbody2D>()->setVelocity({1, 0});
    GameObject& holder = make("Holder");
    for (int i = 0; i < 50; ++i) post("Post" + std::to_string(i), {0, 10.0f + float(i), 0});
    runFrames(2);

    struct Row {
        const char* change;
        std::function<void()> apply;
        std::uint64_t synced;
    };
    const Row rows[] = {
        {"nothing", [] {}, 0},
        {"the rider moves, carrying the lance",
         [&] {
             rider.setPosition({0, 1, 0});
         },
         1},
        {"the rider turns", [&] { rider.setRotation(30); }, 1},
        {"the runner grows",
         [&] {
             runner.getComponent<BoxCollider2D>()->setSize({2, 2});
         },
         1},
        {"the runner's box shifts",
         [&] {
             runner.getComponent<BoxCollider2D>()->setOffset({1, 0});
         },
         1},
        {"the runner changes sides", [&] { runner.setLayer(kBlue); }, 1},
        {"the lance changes hands", [&] { ASSERT_TRUE(lance.setParent(&holder)); }, 1},
        {"the old rider moves without it",
         [&] {
             rider.setPosition({0, 2, 0});
         },
         0},
        {"its new holder scales",
         [&] {
             holder.setLocalScale({2, 2, 1});
         },
         1},
    };
    for (const Row& row : rows) {
        const std::uint64_t before = physics().resyncs();
        row.apply();
        runFrames(1);
        EXPECT_EQ(physics().resyncs() - before, row.synced) << row.change << " (the thrown body moves by itself)";
    }
    EXPECT_GT(thrown.position().x, 8.1f) << "a body that moves by its velocity is followed without a sync";
}

// A 1x1 box that counts every look at its shape.
class CountedBox final : public Collider {
public:
    ShapeKind shapeKind() const override { return ShapeKind::Box; }
    Vec2 scaledSize(Vec3 s) const override {
        ++looks;
        return {s.x, s.y};
    }
    float scaledRadius(Vec3) const override {
        ++looks;
        return 0.0f;
    }
    mutable int looks = 0;
};

// A step reads nothing of a collider whose object stood still and whose shape was not changed:
// a crowd at a fence costs a glance at each object, not a look at every shape.
TEST_F(PhysicsComponentsTest, AStillCollidersShapeIsNotLookedAt) {
    std::vector<CountedBox*> crowd;
    for (int i = 0; i < 30; ++i) {
        GameObject& o = make("Standing" + std::to_string(i));
        o.setPosition({float(i) * 0.5f, 0, 0});
        o.addComponent<Rigidbody2D>();
        crowd.push_back(&o.addComponent<CountedBox>());
    }
    runFrames(2);
    const auto looks = [&] {
        std::vector<int> out;
        for (CountedBox* box : crowd) out.push_back(std::exchange(box->looks, 0));
        return out;
    };
    looks();
    runFrames(10);
    EXPECT_THAT(looks(), ::testing::Each(0));

    crowd[3]->gameObject().setPosition({40, 0, 0});
    crowd[7]->setOffset({0, 1});
    runFrames(1);
    const std::vector<int> seen = looks();
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i] > 0, i == 3 || i == 7) << "box " << i;
    EXPECT_EQ(physics().overlapCircle({40, 0.5f}, 0.1f, LayerMask{1u << kDefault}), crowd[3]);
    EXPECT_EQ(physics().overlapCircle({3.5f, 1.5f}, 0.1f, LayerMask{1u << kDefault}), crowd[7]);
    runFrames(3);
    EXPECT_THAT(looks(), ::testing::Each(0));
}

// After the step only the bodies a velocity moved are read back: a crowd standing still is
// looked at once a step, before it, whatever its size.
TEST_F(PhysicsComponentsTest, OnlyThrownBodiesAreReadBackAfterTheStep) {
    GameObject& thrown = mover("Thrown", {0, 5, 0});
    for (int i = 0; i < 40; ++i) mover("Standing" + std::to_string(i), {float(i), 0, 0});
    runFrames(1);
    thrown.getComponent<Rigidbody2D>()->setVelocity({1, 0});
    runFrames(1);
    const std::uint64_t before = physics().syncSteps();
    runFrames(1);
    EXPECT_EQ(physics().syncSteps() - before, 41u + 1u);
    EXPECT_GT(thrown.position().x, 0.0f);
}

TEST_F(PhysicsComponentsTest, ARigidbodyAddedAfterTheVolumeStillMakesItMove) {
    // Two fixed volumes never touch; once one of them moves, they do.
    GameObject& late = make("Late");
    late.setPosition({0, 0, 0});
    late.addComponent<BoxCollider2D>();
    addProbe(late, "late");
    post("Post", {0.5f, 0, 0});
    runFrames(1);
    EXPECT_THAT(contacts("late"), IsEmpty());
    late.addComponent<Rigidbody2D>();
    runFrames(1);
    EXPECT_THAT(contacts("late"), ElementsAre("enter Post"));
    late.getComponent<Rigidbody2D>()->setVelocity({60, 0});
    runFrames(1);
    EXPECT_NEAR(late.position().x, 1.0f, 1e-4) << "and its velocity carries the object";
}

} // namespace
} // namespace palisade::test
