#include "platform/engine_fixture.h"

#include <gmock/gmock.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace palisade::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WorldTest : public EngineTest {};

TEST_F(WorldTest, HandlesReadEmptyOnceTheEndOfFrameDestructionRan) {
    GameObject& unit = make("Unit");
    Probe& probe = addProbe(unit, "unit");
    // The handle is looked up through the world while the two references are asked directly; all
    // three must notice the destruction by themselves.
    const ObjectHandle handle = unit.handle();
    ObjectRef ref(&unit);
    Ref<Probe> probeRef(&probe);

    world().destroy(unit);
    EXPECT_EQ(world().get(handle), &unit) << "destruction waits for the end of the frame";
    EXPECT_TRUE(unit.isPendingDestroy());
    EXPECT_TRUE(ref);

    runFrames(1);
    EXPECT_EQ(world().get(handle), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.get(), nullptr);

    // The freed slot is taken by the next object; the old handle must not see it.
    GameObject& next = make("Next");
    // The same index shows that the slot really was reused, so the old handle has to be told apart
    // by something other than its index.
    EXPECT_EQ(next.handle().index, handle.index);
    EXPECT_EQ(world().get(handle), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world().get(next.handle()), &next);
    EXPECT_EQ(world().get(ObjectHandle{}), nullptr);
}

TEST_F(WorldTest, FindByNameAndTagSeeActiveObjectsInCreationOrder) {
    GameObject& first = make("Soldier");
    GameObject& second = make("Soldier");
    GameObject& third = make("Drummer");
    GameObject& squad = make("Squad");
    GameObject& hidden = make("Hidden", &squad);
    for (GameObject* o : {&first, &second, &hidden}) o->setTag("Enemy");
    squad.setActive(false);

    EXPECT_EQ(world().find("Soldier"), &first);
    first.setActive(false);
    EXPECT_EQ(world().find("Soldier"), &second);
    EXPECT_EQ(world().find("Hidden"), nullptr) << "inactive through its parent";
    EXPECT_EQ(world().find("Nobody"), nullptr);

    // A tag given late to an earlier object still sorts it by creation, not by tagging.
    third.setTag("Enemy");
    // Leaving the tag and coming back makes second the last to be tagged, after third, yet it must
    // still be found before it.
    second.setTag("Friend");
    second.setTag("Enemy");
    std::vector<GameObject*> found{&squad}; // stale contents must go
    world().findAllWithTag("Enemy", found);
    EXPECT_THAT(found, ElementsAre(&second, &third));
    EXPECT_EQ(world().findWithTag("Enemy"), &second);

    first.setActive(true);
    squad.setActive(true);
    world().findAllWithTag("Enemy", found);
    EXPECT_THAT(found, ElementsAre(&first, &second, &third, &hidden));
    EXPECT_EQ(world().findWithTag("Enemy"), &first);
    EXPECT_EQ(world().findWithTag("Friend"), nullptr);
    world().findAllWithTag("Nobody", found);
    EXPECT_THAT(found, IsEmpty());
}

// A wait of 100 far outlasts the few frames run here, so the sequence is still pending when its
// owner is destroyed.
Sequence sleepLong() { co_await wait(100.0f); }

// Leaving a crowded battle: destroying objects, with their timers and sequences, takes work in
// proportion to the objects, not to their square.
// The frame that leaves a scene takes its objects down but hands none of their memory back;
// that waits for the frames after it.
TEST_F(WorldTest, LeavingASceneHandsItsMemoryBackOnlyInTheFramesAfter) {
    for (int i = 0; i < 2000; ++i) make("Unit").addComponent<Probe>();
    runFrames(1);
    engine().loadSceneNow(0);
    EXPECT_EQ(world().objectsAwaitingRelease(), 2000u);
    runFrames(1);
    EXPECT_LT(world().objectsAwaitingRelease(), 2000u);
    for (int i = 0; i < 100 && world().objectsAwaitingRelease() > 0; ++i) runFrames(1);
    EXPECT_EQ(world().objectsAwaitingRelease(), 0u);
}

#if defined(__GLIBC__)
// The C library holds small freed blocks unmerged ("fast bins") until a large block comes and
// then merges every one at once; a crowd handed back over the frames after a leave must not pile
// them up for one frame to pay for. The allocator counts the blocks it holds that way.
TEST_F(WorldTest, ACrowdsSmallBlocksAreMergedInTheFramesThatHandThemBack) {
    for (int i = 0; i < 2000; ++i) make("Unit").addComponent<Probe>();
    runFrames(1);
    const std::size_t heldBefore = mallinfo2().smblks;
    engine().loadSceneNow(0);
    for (int i = 0; i < 100 && world().objectsAwaitingRelease() > 0; ++i) {
        runFrames(1);
        EXPECT_LE(mallinfo2().smblks, heldBefore) << "after release frame " << i;
    }
    EXPECT_EQ(world().objectsAwaitingRelease(), 0u);
}
#endif

TEST_F(WorldTest, DestroyingManyObjectsCostsWorkInProportionToThem) {
    auto work = [this] {
        // Objects, sequences and timers are counted together, so a cost that grows too fast in one
        // of them shows in the sum.
        return world().removalSteps() + world().sequences().stepsTaken() + world().timers().stepsTaken();
    };
    auto destroyCrowd = [&](int count) {
        const std::size_t others = world().objectCount();
        std::vector<GameObject*> crowd;
        for (int i = 0; i < count; ++i) {
            GameObject& o = make("Unit");
            o.setTag("Enemy");
            Probe& p = o.addComponent<Probe>();
            // The first call is due at 50, long after the object is gone, so destruction has a
            // live timer to remove.
            p.invokeRepeating("Ping", 50.0f, 50.0f);
            p.startSequence(sleepLong());
            crowd.push_back(&o);
        }
        runFrames(1);
        // Read after a frame has run, so that making and starting the crowd is not charged to its
        // destruction.
        const std::uint64_t before = work();
        for (GameObject* o : crowd) world().destroy(*o);
        runFrames(1);
        EXPECT_EQ(world().objectCount(), others);
        EXPECT_EQ(world().timers().size(), 0u);
        EXPECT_EQ(world().sequences().runningCount(), 0u);
        return static_cast<double>(work() - before) / count;
    };
    const double perObjectFew = destroyCrowd(200);
    const double perObjectMany = destroyCrowd(4000);
    // The second crowd is twenty times the first. Work that grew with the square would make the
    // cost per object about twenty times higher, while proportional work keeps it level; 1.5
    // leaves some slack. The fixed limit of 20 steps below catches a cost that is level but high.
    EXPECT_LT(perObjectMany, 1.5 * perObjectFew);
    EXPECT_LT(perObjectMany, 20.0);
}

// A long war keeps its fallen, switched off and still tagged, while shots are made and
// destroyed every frame and soldiers look up the first foe by tag: neither may cost work for
// the fallen, however many there are.
TEST_F(WorldTest, TheFallenKeptInTheSceneCostLaterLookUpsAndDestructionsNothing) {
    std::vector<GameObject*> fallen;
    GameObject* standing = nullptr;
    auto fight = [&](int more) {
        for (int i = 0; i < more; ++i) {
            GameObject& o = make("Soldier");
            o.setTag("Enemy");
            o.setActive(false);
            fallen.push_back(&o);
        }
        if (standing) standing->setActive(false);
        standing = &make("Soldier");
        standing->setTag("Enemy");
        runFrames(1);
    };
    struct Cost {
        std::uint64_t lookUp, shot;
    };
    auto costs = [&] {
        EXPECT_EQ(world().findWithTag("Enemy"), standing); // passes the fallen once
        const std::uint64_t before = world().tagSteps();
        EXPECT_EQ(world().findWithTag("Enemy"), standing);
        const std::uint64_t lookUp = world().tagSteps() - before;
        const std::uint64_t removals = world().removalSteps();
        for (int i = 0; i < 10; ++i) {
            GameObject& shot = make("Shot");
            shot.setTag("Bullet");
            runFrames(1);
            world().destroy(shot);
            runFrames(1);
        }
        return Cost{lookUp, (world().removalSteps() - removals) / 10};
    };
    fight(200);
    const Cost few = costs();
    fight(4000);
    const Cost many = costs();
    EXPECT_EQ(many.lookUp, few.lookUp);
    EXPECT_LE(many.lookUp, 1u);
    EXPECT_EQ(many.shot, few.shot);
    EXPECT_LE(many.shot, 4u);

    // A fallen one put back on its feet is the first again, destroyed ones before it or not.
    fallen[3]->setActive(true);
    EXPECT_EQ(world().findWithTag("Enemy"), fallen[3]);
    world().destroy(*fallen[0]);
    world().destroy(*fallen[3]);
    runFrames(1);
    EXPECT_EQ(world().findWithTag("Enemy"), standing);
    fallen[1]->setActive(true);
    EXPECT_EQ(world().findWithTag("Enemy"), fallen[1]);
    fallen[1]->setActive(false);
    fallen[2]->setTag("Friend");
    fallen[2]->setTag("Enemy");
    fallen[2]->setActive(true);
    std::vector<GameObject*> found;
    world().findAllWithTag("Enemy", found);
    EXPECT_THAT(found, ElementsAre(fallen[2], standing));
}

// The fallen of a long battle and its spent shots stay in the scene, switched off: the
// frame's walks and the physics step must not look at them at all, so a frame with them
// costs what it would if they were gone.
TEST_F(WorldTest, InactiveObjectsCostTheFrameWalksNothing) {
    auto work = [this] {
        PhysicsSystem& physics = world().physics();
        return world().walkSteps() + physics.syncSteps() + physics.bodies().movedSteps();
    };
    auto stepsOfAFrame = [&] {
        const std::uint64_t before = work();
        runFrames(1);
        return work() - before;
    };
    auto soldier = [this](const char* name) {
        GameObject& o = make(name);
        o.addComponent<Probe>();
        o.addComponent<Rigidbody2D>();
        o.addComponent<BoxCollider2D>();
        // A velocity other than zero keeps the body moving in the physics step, while 0.001 leaves
        // it almost where it was.
        o.getComponent<Rigidbody2D>()->setVelocity({0.0f, 0.001f});
        return &o;
    };
    for (int i = 0; i < 10; ++i) soldier("Standing");
    std::vector<GameObject*> fallen;
    for (int i = 0; i < 1000; ++i) fallen.push_back(soldier("Fallen"));
    runFrames(1);
    const std::uint64_t allUp = stepsOfAFrame();
    for (GameObject* o : fallen) o->setActive(false);
    // This frame takes up any one-time cost of switching the fallen off, so the next one measures
    // the steady state.
    runFrames(1);
    const std::uint64_t withFallen = stepsOfAFrame();
    // Of 1010 soldiers 10 still stand, so the work should drop about a hundredfold; asking for
    // fiftyfold leaves room for costs that do not depend on the crowd.
    EXPECT_LT(withFallen, allUp / 50);

    for (GameObject* o : fallen) world().destroy(*o);
    // The first frame removes the fallen at its end and the second runs without them. The measured
    // third must then match exactly, not roughly: an inactive object costs the same as none.
    runFrames(2);
    EXPECT_EQ(stepsOfAFrame(), withFallen);
}

TEST_F(WorldTest, AOneOffCopyIsDestroyedWhenSwitchedOffAnOrdinaryObjectIsKept) {
    GameObject& spent = make("Spent");
    GameObject& reused = make("Reused");
    spent.destroyWhenSwitchedOff();
    // The handle is kept because the reference to spent must not be used once the object is
    // destroyed.
    const ObjectHandle spentHandle = spent.handle();
    runFrames(1);
    EXPECT_NE(world().get(spentHandle), nullptr) << "switched on, it lives";
    spent.setActive(false);
    reused.setActive(false);
    runFrames(1);
    EXPECT_EQ(world().get(spentHandle), nullptr);
    reused.setActive(true);
    EXPECT_TRUE(reused.activeInHierarchy());
}

TEST_F(WorldTest, ComponentsOnSelfParentAndRoot) {
    GameObject& root = make("Root");
    GameObject& child = make("Child", &root);
    GameObject& grandchild = make("Grandchild", &child);
    Holder& rootHolder = root.addComponent<Holder>();
    Probe& childProbe = addProbe(child, "child");

    EXPECT_EQ(grandchild.getComponent<Probe>(), nullptr);
    EXPECT_EQ(grandchild.getComponentInParent<Probe>(), &childProbe);
    EXPECT_EQ(grandchild.getComponentInParent<Holder>(), &rootHolder);
    EXPECT_EQ(child.getComponentInParent<Probe>(), &childProbe) << "its own comes first";
    // The search goes from the object upwards, so the probe on the child below does not count.
    EXPECT_EQ(root.getComponentInParent<Probe>(), nullptr);
    EXPECT_EQ(grandchild.root(), &root);
    EXPECT_EQ(root.root(), &root);
    EXPECT_EQ(root.findChild("Child"), &child);

    Probe& grandProbe = addProbe(grandchild, "grand");
    child.setActive(false);
    std::vector<Probe*> probes;
    // Switching the child off also makes the grandchild inactive, so neither probe is listed
    // unless inactive ones are asked for; then the parent's comes before the child's.
    root.getComponentsInChildren(probes, false);
    EXPECT_THAT(probes, IsEmpty());
    root.getComponentsInChildren(probes, true);
    EXPECT_THAT(probes, ElementsAre(&childProbe, &grandProbe));
}

// Turned and scaled floats seldom land exactly on round values, so each axis is allowed 1e-4.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(WorldTest, WorldPlacementFollowsTheParentChainIncludingAMirror) {
    GameObject& turret = make("Turret");
    turret.setLocalPosition({0, 0, 0});
    turret.setLocalRotation(90);
    GameObject& arm = make("Arm", &turret);
    arm.setLocalPosition({1, 0, 0});
    arm.setLocalScale({-2, 1, 1}); // mirrored and stretched
    GameObject& muzzle = make("Muzzle", &arm);
    muzzle.setLocalPosition({1, 0.5f, 0});
    muzzle.setLocalRotation(10);
    muzzle.setLocalScale({1, 3, 1});

    // Arm sits one unit up (the turret is turned a quarter); its mirror sends the muzzle's
    // +x two units back along the turret's x, which now points up: down to y = -1.
    expectNear(arm.position(), {0, 1, 0});
    // In full: (1, 0.5) scaled by (-2, 1) is (-2, 0.5); adding the arm's (1, 0) gives (-1, 0.5); a
    // quarter turn takes (x, y) to (-y, x), hence (-0.5, -1).
    expectNear(muzzle.position(), {-0.5f, -1, 0});
    // Angles simply add up along the chain, 90 + 0 + 10, and the arm's mirror does not flip the
    // sign.
    EXPECT_FLOAT_EQ(muzzle.rotation(), 100);
    expectNear(muzzle.lossyScale(), {-2, 3, 1});

    muzzle.setPosition({3, 4, 0});
    expectNear(muzzle.position(), {3, 4, 0});
    // The same steps backwards: turning (3, 4) back a quarter gives (4, -3), taking off the arm's
    // (1, 0) gives (3, -3), and dividing by (-2, 1) gives (-1.5, -3).
    expectNear(muzzle.local().position, {-1.5f, -3, 0});
    muzzle.setRotation(45);
    EXPECT_FLOAT_EQ(muzzle.local().rotation, -45);

    turret.setLocalPosition({10, 0, 0});
    expectNear(muzzle.position(), {13, 4, 0}); // children move with their parent
}

TEST_F(WorldTest, InstantiateCopiesATemplateWithItsOwnReferences) {
    content.write("templates/shot.json", R"({"name": "Shot"})");
    content.write("templates/squad.json", R"({
      "name": "Squad", "tag": "Enemy", "layer": "Blue", "position": [5, 5],
      "components": [{"type": "Holder", "fields": {
        "count": 3, "speed": 1.5, "flag": true, "text": "ready", "where": [1, 2, 3], "list": [4, 5],
        "target": "Leader", "probe": "Leader/Drummer", "prefab": "Shot", "mask": ["Red", "Blue"]}}],
      "children": [
        {"name": "Leader", "position": [0.5, 0], "components": [{"type": "Holder", "fields": {"target": ".."}}],
         "children": [{"name": "Drummer", "active": false,
                       "components": [{"type": "Probe", "fields": {"label": "drummer"}}]}]}]})");
    const ObjectTemplate& squad = *library().templateNamed("Squad");

    // The position passed in replaces the template's own [5, 5], as the placement checks below
    // show.
    GameObject& a = world().instantiate(squad, {1, 0, 0});
    GameObject& b = world().instantiate(squad, {-1, 0, 0}, 90);
    for (GameObject* copy : {&a, &b}) {
        SCOPED_TRACE(copy == &a ? "first copy" : "second copy");
        const Holder& h = *copy->getComponent<Holder>();
        GameObject* leader = copy->findChild("Leader");
        ASSERT_NE(leader, nullptr);
        GameObject* drummer = leader->findChild("Drummer");
        ASSERT_NE(drummer, nullptr);
        EXPECT_EQ(h.count, 3);
        EXPECT_FLOAT_EQ(h.speed, 1.5f);
        EXPECT_TRUE(h.flag);
        EXPECT_EQ(h.text, "ready");
        EXPECT_FLOAT_EQ(h.where.z, 3);
        EXPECT_THAT(h.list, ElementsAre(4, 5));
        EXPECT_EQ(h.target.get(), leader) << "a reference inside the tree points into the same copy";
        EXPECT_EQ(h.probe.get(), drummer->getComponent<Probe>());
        EXPECT_EQ(h.prefab, library().templateNamed("Shot"));
        // Red is layer 1 and Blue layer 2, so the names become bits 1 and 2.
        EXPECT_EQ(h.mask.bits, 0b110u);
        // The path \"..\" leads from the leader to its parent, which must be this copy's root and
        // not the other's.
        EXPECT_EQ(leader->getComponent<Holder>()->target.get(), copy);
        EXPECT_EQ(copy->tag(), "Enemy");
        EXPECT_EQ(copy->layer(), 2);
        EXPECT_FALSE(drummer->activeSelf());
        EXPECT_EQ(drummer->getComponent<Probe>()->label, "drummer");
    }
    expectNear(a.position(), {1, 0, 0});
    expectNear(a.findChild("Leader")->position(), {1.5f, 0, 0});
    // The leader's offset (0.5, 0) turns with its parent by 90 degrees into (0, 0.5), which is
    // added to (-1, 0).
    expectNear(b.findChild("Leader")->position(), {-1, 0.5f, 0});
    EXPECT_THAT(entriesOf("drummer"), IsEmpty()) << "inactive objects do not wake";
    EXPECT_EQ(world().findWithTag("Enemy"), &a);
}

TEST_F(WorldTest, DestroyingAnObjectTakesItsWholeSubtree) {
    GameObject& root = make("Root");
    GameObject& middle = make("Middle", &root);
    GameObject& leaf = make("Leaf", &middle);
    GameObject& tip = make("Tip", &leaf);
    addProbe(root, "root");
    addProbe(middle, "middle");
    addProbe(tip, "tip");
    const ObjectHandle middleHandle = middle.handle(), tipHandle = tip.handle();
    hookLog().clear();

    world().destroy(middle);
    EXPECT_TRUE(middle.isPendingDestroy());
    EXPECT_TRUE(tip.isPendingDestroy()) << "the whole subtree is on its way out";
    EXPECT_FALSE(root.isPendingDestroy());
    // Called directly instead of running a frame, so the log holds the hooks of destruction
    // without any start or update.
    world().destroyPending();

    EXPECT_EQ(world().get(middleHandle), nullptr);
    EXPECT_EQ(world().get(tipHandle), nullptr);
    EXPECT_THAT(root.children(), IsEmpty());
    EXPECT_EQ(world().find("Leaf"), nullptr);
    // The whole subtree is disabled before the first onDestroy runs, parents ahead of children in
    // both passes. Leaf has no probe and so leaves no entry.
    EXPECT_THAT(hookLog(), ElementsAre("middle.onDisable", "tip.onDisable", "middle.onDestroy", "tip.onDestroy"));
    runFrames(1);
    EXPECT_THAT(entriesOf("root"), ElementsAre("start", "update", "lateUpdate"));
}

TEST_F(WorldTest, ReparentingRefusesLoopsAndCannotRescueAnObjectOnItsWayOut) {
    GameObject& root = make("Root");
    GameObject& child = make("Child", &root);
    GameObject& grandchild = make("Grandchild", &child);
    // A refused move returns false and leaves the tree as it was, which the parent and root checks
    // below confirm.
    EXPECT_FALSE(root.setParent(&grandchild)) << "a hierarchy that loops";
    EXPECT_FALSE(root.setParent(&root));
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(grandchild.root(), &root);

    // Moved out of a subtree that is to be destroyed, an object still goes at the frame's end;
    // moved under one, it goes with it.
    GameObject& keeper = make("Keeper");
    GameObject& newcomer = make("Newcomer");
    const ObjectHandle grandchildHandle = grandchild.handle(), newcomerHandle = newcomer.handle();
    // The grandchild is marked here, while it is still under child; moving it to keeper afterwards
    // does not take the mark away.
    world().destroy(child);
    EXPECT_TRUE(grandchild.setParent(&keeper));
    EXPECT_TRUE(newcomer.setParent(&child));
    world().destroyPending();
    EXPECT_EQ(world().get(grandchildHandle), nullptr);
    EXPECT_EQ(world().get(newcomerHandle), nullptr);
    // The grandchild must be taken off the list of its new parent, or keeper would be left with a
    // pointer to a destroyed object.
    EXPECT_THAT(keeper.children(), IsEmpty());
    EXPECT_THAT(root.children(), IsEmpty());
}

} // namespace
} // namespace palisade::test
