// The blue coat: walking to the fence, engaging on contact, striking through its damage
// point, taking hits, and a death that is reported once.
#include "units/battle_fixture.h"

#include <limits>
#include <set>

#include "core/tag_manager.h"
#include "platform/animation/animator.h"
#include "units/bullet_controller.h"
#include "units/fence_health.h"
#include "units/set_state_smb.h"
#include "units/team_controller.h"
#include "units/zombie_controller.h"
#include "units/zombie_damage.h"

namespace palisade::battle_test {
namespace {

class BlueCoatTest : public Battle {
protected:
    // A fence at x = -3 with a tall box and three parts, the level around it.
    void SetUp() override {
        Battle::SetUp();
        g = &level();
        GameObject& f = volume("Fence", "Fence", "RedFence", {-3.0f, -0.5f, 0.0f}, {0.6f, 3.0f});
        f.setActive(false);
        fence = &f.addComponent<FenceHealth>();
        f.setActive(true);
        for (float y : {0.5f, -0.5f, -1.5f}) plain("FencePart", &f).setLocalPosition({0.0f, y, 0.0f});
        frames(1);
    }
    ZombieController& blueCoat(Vec3 at) {
        GameObject& o = copyOf("BlueCoat", at);
        return *o.getComponent<ZombieController>();
    }
    static Animator& animator(ZombieController& unit) { return *unit.gameObject().getComponent<Animator>(); }

    GameplayController* g = nullptr;
    FenceHealth* fence = nullptr;
};

TEST_F(BlueCoatTest, WalksToTheFenceThenStrikesItThroughItsDamagePoint) {
    ZombieController& unit = blueCoat({1.0f, 0.0f, 0.0f});
    frames(1);
    ASSERT_TRUE(unit.targetTransform);
    EXPECT_TRUE(unit.targetTransform->compareTag("Fence"));
    const float startX = unit.gameObject().position().x;
    seconds(1.0);
    EXPECT_NEAR(startX - unit.gameObject().position().x, 1.0f, 0.1f);
    EXPECT_EQ(fence->health, 100);
    seconds(3.0);
    EXPECT_TRUE(unit.isAttacking());
    EXPECT_EQ(unit.move_Speed, 0.0f);
    const Vec3 standing = unit.gameObject().position();

    // Damage is dealt on each frame the attack clip holds the point on, a few frames a strike.
    const int perFrame = unit.damage_Collider->getComponent<ZombieDamage>()->damage;
    int framesOn = 0;
    const int before = fence->health;
    for (int i = 0; i < framesFor(9.0); ++i) {
        frames(1);
        framesOn += unit.damage_Collider->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(before - fence->health, perFrame * framesOn);
    EXPECT_GE(framesOn, 9 * 2);
    EXPECT_LE(framesOn, 11 * 3);
    EXPECT_GE(plays("bayonet_swish_1") + plays("bayonet_swish_2"), 9);
    EXPECT_TRUE(unit.gameObject().position() == standing);
}

// A soldier fighting asks for its attack every frame, but the animator's trigger is looked at
// and set once a swing, and its picture is written only when it changes.
TEST_F(BlueCoatTest, AFightingSoldierSetsItsAttackTriggerOnceASwing) {
    ZombieController& unit = blueCoat({-2.0f, 0.0f, 0.0f});
    seconds(2.0);
    ASSERT_TRUE(unit.isAttacking());
    const Animator::Work before = animator(unit).work();
    int swings = 0;
    bool on = unit.damage_Collider->activeSelf();
    const int fightFrames = framesFor(9.0);
    for (int i = 0; i < fightFrames; ++i) {
        frames(1);
        const bool nowOn = unit.damage_Collider->activeSelf();
        swings += nowOn && !on ? 1 : 0;
        on = nowOn;
    }
    ASSERT_GE(swings, 9);
    const Animator::Work& after = animator(unit).work();
    const std::uint64_t sets = after.triggersSet - before.triggersSet;
    EXPECT_GE(sets, std::uint64_t(swings));
    EXPECT_LE(sets, std::uint64_t(swings) + 1) << "over " << fightFrames << " frames";
    EXPECT_LE(after.triggerLooks - before.triggerLooks, std::uint64_t(swings) + 1)
        << "over " << fightFrames << " frames";
    EXPECT_LE(after.spriteWrites - before.spriteWrites, 5u * std::uint64_t(swings + 1)) << "a few pictures a swing";
}

TEST_F(BlueCoatTest, AKillAtTheIntegerLimitLeavesTheStoredCountThere) {
    progress().Kills = std::numeric_limits<int>::max();
    ZombieController& unit = blueCoat({2.0f, 3.0f, 0.0f});
    frames(1);
    unit.DealDamage(10);
    seconds(2.5);
    EXPECT_EQ(progress().Kills, std::numeric_limits<int>::max());
    EXPECT_EQ(store.getInt("Kills"), std::numeric_limits<int>::max());
}

TEST_F(BlueCoatTest, ItsDeathIsReportedOnceTwoSecondsAfterTheKillingBlow) {
    ZombieController& unit = blueCoat({2.0f, 3.0f, 0.0f});
    g->EnemyCount = 5;
    frames(1);
    unit.DealDamage(10);
    EXPECT_FALSE(unit.zombie_Alive);
    EXPECT_TRUE(animator(unit).isTriggerSet("Dead"));
    for (int i = 0; i < framesFor(1.95); ++i) {
        unit.DealDamage(3);
        frames(1);
    }
    EXPECT_EQ(g->EnemyDeathCount, 0);
    EXPECT_TRUE(unit.gameObject().activeSelf());
    seconds(0.1);
    EXPECT_EQ(g->EnemyDeathCount, 1);
    EXPECT_FALSE(unit.gameObject().activeSelf());
    EXPECT_FALSE(unit.isInvoking("CheckIfStoodStill")) << "switched off for good, it lets go of its timer";
    EXPECT_EQ(g->EnemyCount, 4);
    EXPECT_EQ(progress().Kills, 1);
    EXPECT_EQ(store.getInt("Kills"), 1);
    seconds(5.0);
    EXPECT_EQ(g->EnemyDeathCount, 1);
    EXPECT_EQ(progress().Kills, 1);
}

TEST_F(BlueCoatTest, BulletsHurtAndAreRemovedEvenByTheDeadWhileFireStays) {
    ZombieController& unit = blueCoat({2.0f, 3.0f, 0.0f});
    unit.move_Speed = 0.0f;
    frames(1);
    auto bullet = [&](int damage) -> GameObject& {
        GameObject& b = volume("Shot", "Bullet", "RedShot", {2.0f, 3.0f, 0.0f}, {0.2f, 0.2f}, true);
        b.addComponent<BulletController>().damage = damage;
        return b;
    };
    GameObject& first = bullet(4);
    frames(2);
    EXPECT_EQ(unit.zombieHealth, 6);
    EXPECT_FALSE(first.activeSelf());
    GameObject& fire = volume("Flames", "FireBullet", "RedShot", {2.0f, 3.0f, 0.0f}, {0.3f, 0.3f}, true);
    frames(2);
    EXPECT_EQ(unit.zombieHealth, -4);
    EXPECT_FALSE(unit.zombie_Alive);
    EXPECT_TRUE(fire.activeSelf());
    GameObject& late = bullet(2);
    frames(2);
    EXPECT_EQ(unit.zombieHealth, -6);
    EXPECT_FALSE(late.activeSelf());
}

// Whatever stops touching it, the unit turns to a fence part and attacks only if it is near.
TEST_F(BlueCoatTest, AContactEndingAwayFromTheFenceLeavesItStandingUntilItsCheck) {
    ZombieController& unit = blueCoat({4.0f, 0.0f, 0.0f});
    unit.move_Speed = 2.5f;
    frames(1);
    GameObject& ally = volume("Ally", "PlayerHealth", "RedUnit", {4.0f, 0.0f, 0.0f}, {0.5f, 1.0f}, true);
    frames(2);
    EXPECT_TRUE(unit.isAttacking());
    EXPECT_EQ(unit.move_Speed, 0.0f);
    EXPECT_EQ(unit.targetTransform.get(), &ally);
    ally.setActive(false);
    frames(2);
    EXPECT_FALSE(unit.isAttacking());
    EXPECT_EQ(unit.move_Speed, 0.0f);
    EXPECT_TRUE(unit.targetTransform->parent() == &fence->gameObject() ||
                unit.targetTransform.get() == &fence->gameObject());
    const float stoodAt = unit.gameObject().position().x;
    seconds(2.0); // the first check comes 1 to 2 s after start, the next ones 8 to 12 s apart
    EXPECT_EQ(unit.move_Speed, ZombieController::kRestartSpeed);
    EXPECT_LT(unit.gameObject().position().x, stoodAt);
}

TEST_F(BlueCoatTest, AContactEndingNearTheFenceKeepsItAttacking) {
    ZombieController& unit = blueCoat({-2.6f, -0.5f, 0.0f});
    frames(2);
    ASSERT_TRUE(unit.isAttacking());
    GameObject& shot = volume("Passing", "Untagged", "RedShot", {-2.4f, -0.5f, 0.0f}, {0.2f, 0.2f}, true);
    frames(2);
    shot.setActive(false);
    frames(2);
    EXPECT_TRUE(unit.isAttacking());
    EXPECT_EQ(unit.move_Speed, 0.0f);
}

// Under the fence goals both soldiers still strike each other, so a meeting ends in a death,
// whatever heights they meet at, and the one left standing goes on with its march.
TEST_F(BlueCoatTest, SoldiersWhoMeetFightToADeathUnderTheFenceGoals) {
    ASSERT_EQ(g->zombieGoal, ZombieGoal::FENCE);
    ASSERT_EQ(g->teamGoal, TeamGoal::ENEMYFENCE);
    fence->health = 10000; // the winners go on to strike it, and the battle must not end
    struct Case {
        int redHealth, blueHealth;
        float redBelow;
        bool redFalls;
    };
    const Case cases[] = {{10, 40, 0.0f, true}, {40, 10, 0.0f, false}, {10, 40, 1.1f, true}, {40, 10, -1.1f, false}};
    float y = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "red " << c.redHealth << ", blue " << c.blueHealth << ", red lower by "
                                        << c.redBelow);
        y += 4.0f; // each pair well away from the others
        TeamController& red = *copyOf("RedCoat", {-1.0f, y - c.redBelow, 0.0f}).getComponent<TeamController>();
        red.zombieHealth = c.redHealth;
        ZombieController& blue = blueCoat({0.5f, y, 0.0f});
        blue.zombieHealth = c.blueHealth;
        frames(1);
        GameObject& westward = plain("Westward");
        westward.setPosition({-30.0f, y, 0.0f});
        blue.targetTransform = &westward; // a level march, straight at the red coat
        const int kills = g->EnemyDeathCount, casualties = g->TeamDeathCount;
        seconds(30.0); // a fight of a few seconds, then up to one stood-still period

        EXPECT_EQ(red.zombieHealth <= 0, c.redFalls);
        EXPECT_EQ(blue.zombieHealth <= 0, !c.redFalls);
        EXPECT_LT(c.redFalls ? blue.zombieHealth : red.zombieHealth, 40) << "the winner took blows too";
        EXPECT_EQ(g->TeamDeathCount - casualties, c.redFalls ? 1 : 0);
        EXPECT_EQ(g->EnemyDeathCount - kills, c.redFalls ? 0 : 1);
        if (c.redFalls) {
            EXPECT_EQ(textOf("Casualties"), std::to_string(g->TeamDeathCount));
            EXPECT_LT(blue.gameObject().position().x, -1.0f) << "the blue coat marched on";
        }
    }
}

// A soldier of the other side on the damage point used to be the only thing the blow found.
TEST_F(BlueCoatTest, ASoldierOnTheDamagePointDoesNotShieldTheFence) {
    ZombieController& unit = blueCoat({-2.4f, -1.0f, 0.0f});
    frames(2);
    ASSERT_TRUE(unit.isAttacking());
    volume("In the way", "PlayerHealth", "RedUnit", unit.damage_Collider->position(), {0.4f, 0.4f});
    const int before = fence->health;
    seconds(4.0);
    EXPECT_LT(fence->health, before - 4);
}

// Under the fence goals a blow looks for a fence part and a soldier of the other side (and,
// for its own side's goal, the enemy fence and an enemy): all of them in one walk of the
// damage point's circle, a frame, and each still found though the others stand in it.
TEST_F(BlueCoatTest, ADamagePointLooksForAllItsTargetsInOneWalkAFrame) {
    struct Circles : PhysicsTrace {
        std::vector<Vec2> asked;
        void circleAsked(Vec2 centre, float, std::uint32_t) override { asked.push_back(centre); }
    } trace;
    ZombieController& unit = blueCoat({-2.4f, -1.0f, 0.0f});
    frames(2);
    ASSERT_TRUE(unit.isAttacking());
    GameObject& point = *unit.damage_Collider.get();
    TeamController& red = *copyOf("RedCoat", point.position()).getComponent<TeamController>();
    red.zombieHealth = 1 << 20;
    world().physics().bodies().setTrace(&trace);
    const int fenceBefore = fence->health, redBefore = red.zombieHealth;
    int framesOn = 0, asked = 0;
    for (int f = 0; f < framesFor(4.0); ++f) {
        trace.asked.clear();
        const Vec2 centre = xy(point.position());
        const bool on = point.activeInHierarchy(); // the clip switches it after the updates
        frames(1);
        if (!on) continue;
        ++framesOn;
        for (Vec2 c : trace.asked) asked += c == centre ? 1 : 0;
    }
    world().physics().bodies().setTrace(nullptr);
    ASSERT_GT(framesOn, 4);
    EXPECT_LE(asked, framesOn) << "one walk of the circle for every blow of a frame";
    EXPECT_LT(fence->health, fenceBefore - 4);
    EXPECT_LT(red.zombieHealth, redBefore - 4);
}

// At the foot of the fence the top part lies beyond the engaging distance, so an attacker
// that re-chose its part on every contact end was soon sent walking into the post.
TEST_F(BlueCoatTest, ShotsRetiredOnAnAttackerLeaveItAttacking) {
    ZombieController& unit = blueCoat({-2.2f, -2.1f, 0.0f});
    frames(2);
    ASSERT_TRUE(unit.isAttacking());
    for (int i = 0; i < 12; ++i) {
        GameObject& shot = volume("Shot", "Bullet", "RedShot", unit.gameObject().position() + Vec3{0.0f, 0.6f, 0.0f},
                                  {0.2f, 0.2f}, true);
        shot.addComponent<BulletController>().damage = 0;
        frames(3);
        ASSERT_FALSE(shot.activeSelf());
        EXPECT_TRUE(unit.isAttacking()) << "shot " << i;
    }
    const int before = fence->health;
    seconds(15.0);
    EXPECT_TRUE(unit.isAttacking());
    EXPECT_LT(fence->health, before - 10);
}

TEST_F(BlueCoatTest, AimsJustBelowItsGoalAndStaysOnceThere) {
    ZombieController& unit = blueCoat({3.0f, 3.0f, 0.0f});
    GameObject& goal = plain("Goal");
    goal.setPosition({3.0f, 2.0f, 0.0f});
    frames(1);
    unit.targetTransform = &goal;
    seconds(2.0);
    const Vec3 at = unit.gameObject().position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, 2.0f - ZombieController::kAimBelowGoal);
    frames(10);
    EXPECT_TRUE(unit.gameObject().position() == at);
}

TEST_F(BlueCoatTest, EachDeathShowsOneOfItsTwoDeathEffects) {
    std::set<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        ZombieController& unit = blueCoat({2.0f + 0.1f * static_cast<float>(i), 3.0f, 0.0f});
        frames(1);
        unit.DealDamage(50);
        frames(5);
        int shown = 0;
        for (const ObjectRef& fx : unit.fxDead) {
            if (!fx->activeSelf()) continue;
            ++shown;
            EXPECT_EQ(fx->getComponent<ParticleEffect>()->timesPlayed(), 1);
            seen.insert(fx->name());
        }
        EXPECT_EQ(shown, 1);
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(BlueCoatTest, AboutThreeDeathsInTenLeaveACoin) {
    for (int i = 0; i < 300; ++i) {
        ZombieController& unit = blueCoat({5.0f, 3.0f + 0.01f * static_cast<float>(i), 0.0f});
        unit.zombieHealth = 0;
    }
    seconds(2.5);
    std::size_t coins = 0;
    for (GameObject* o : world().objects()) coins += o->name() == "Coin" ? 1 : 0;
    EXPECT_EQ(g->EnemyDeathCount, 300);
    EXPECT_GT(coins, 60u);
    EXPECT_LT(coins, 120u);
    // Once a coin has switched itself off nothing uses it again: the copy is released.
    seconds(2.5);
    for (GameObject* o : world().objects()) EXPECT_FALSE(o->compareTag(TagManager::COIN_TAG)) << o->name();
}

TEST_F(BlueCoatTest, RandomVariantIsDrawnFromOneToTheStatesCount) {
    ZombieController& unit = blueCoat({2.0f, 3.0f, 0.0f});
    frames(1);
    Animator& a = animator(unit);
    for (auto [count, expected] : {std::pair{1, std::set<int>{1}}, {3, std::set<int>{1, 2, 3}}}) {
        SetStateSMB picker;
        picker.numberAnimationRandom = count;
        std::set<int> drawn;
        unit.gameObject().addComponent(std::make_unique<SetStateSMB>()); // reaches the world's random numbers
        auto& live = *unit.gameObject().getComponents<SetStateSMB>().back();
        live.numberAnimationRandom = count;
        for (int i = 0; i < 60; ++i) {
            live.onStateEnter(a, 0, 0);
            drawn.insert(a.getInteger("Random"));
        }
        EXPECT_EQ(drawn, expected) << count;
    }
}

} // namespace
} // namespace palisade::battle_test
