// The bombers of both armies: what sets them off, the blast and what it hurts, and the
// bomber's end.
#include "units/battle_fixture.h"

#include "units/blast_damage.h"
#include "units/bullet_controller.h"
#include "units/fence_health.h"
#include "units/suicide_bomber.h"
#include "units/team_controller.h"
#include "units/zombie_controller.h"

namespace palisade::battle_test {
namespace {

class BomberTest : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        g = &level();
    }
    // The bomber is made to stand, so that it goes off only at what a test puts in its way and the
    // heights and distances below hold.
    GameObject& bomber(std::string_view kind, Vec3 at) {
        GameObject& o = copyOf(kind, at);
        o.getComponent<FootSoldier>()->move_Speed = 0.0f;
        return o;
    }
    // Counts explosions still in the world from earlier bombers too, so a test with several of
    // them compares with a count taken before.
    int explosions() {
        int n = 0;
        for (GameObject* o : world().objects()) n += o->name() == "KegExplosion" ? 1 : 0;
        return n;
    }
    GameplayController* g = nullptr;
};

struct Touch {
    const char* tag;
    const char* layer;
    bool setsOff;
};

TEST_F(BomberTest, EachBomberGoesOffAtItsSixTagsAndNotAtItsOwnSidesBlast) {
    // Layers are chosen so that every pair meets: the tag alone decides.
    const std::pair<const char*, std::vector<Touch>> cases[] = {
        {"BlueBomber",
         {{"Player", "Player", true},
          {"PlayerHealth", "RedUnit", true},
          {"Fence", "RedFence", true},
          {"RedEx", "RedBlast", true},
          {"Bullet", "RedShot", true},
          {"RocketMissile", "RedShot", true},
          {"BlueEx", "RedBlast", false},
          {"ZombieHealth", "RedUnit", false}}},
        {"RedBomber",
         {{"Enemy", "BlueUnit", true},
          {"ZombieHealth", "BlueUnit", true},
          {"EnemyFence", "BlueFence", true},
          {"BlueEx", "BlueBlast", true},
          {"Bullet", "BlueShot", true},
          {"RocketMissile", "BlueShot", true},
          {"RedEx", "BlueBlast", false},
          {"PlayerHealth", "BlueUnit", false}}},
    };
    // Touchers and bombers that did not go off are not cleared away, so each pair gets its own
    // height, 10 units above the last, out of reach of the others.
    float y = 0.0f;
    for (const auto& [kind, touches] : cases) {
        for (const Touch& t : touches) {
            y += 10.0f;
            GameObject& b = bomber(kind, {0.0f, y, 0.0f});
            frames(1);
            const int before = explosions();
            volume("Toucher", t.tag, t.layer, {0.0f, y + 0.5f, 0.0f});
            frames(2);
            EXPECT_EQ(explosions() - before, t.setsOff ? 1 : 0) << kind << " " << t.tag;
            // The explosion is there after two frames, while the bomber itself is switched off
            // only when its blast is over, hence the further wait.
            seconds(0.25);
            EXPECT_EQ(b.activeSelf(), !t.setsOff) << kind << " " << t.tag;
        }
    }
    // The blue bomber's last three touches brought it down short of its target: kills.
    EXPECT_EQ(g->EnemyDeathCount, 3);
    EXPECT_EQ(progress().Kills, 3);
    // Six red bombers went off above, and none of them is entered as a casualty.
    EXPECT_EQ(progress().Casualties, 0);
}

// A blue bomber shot down, or set off by a red blast, dies like any blue coat: the kill is
// counted, its coins paid and the death saved. One that reaches the player, a red coat or
// the fence counts nothing, and neither does our own bomber going off.
TEST_F(BomberTest, ABomberBroughtDownShortOfItsTargetIsAKillAndPaysItsCoins) {
    struct Case {
        const char* kind;
        const char* tag; // null: a musket ball fired at it
        const char* layer;
        bool kill;
    };
    const Case cases[] = {
        {"BlueBomber", nullptr, nullptr, true},           {"BlueBomber", "RocketMissile", "RedShot", true},
        {"BlueBomber", "RedEx", "RedBlast", true},        {"BlueBomber", "Fence", "RedFence", false},
        {"BlueBomber", "PlayerHealth", "RedUnit", false}, {"BlueBomber", "Player", "Player", false},
        {"RedBomber", "ZombieHealth", "BlueUnit", false}, {"RedBomber", "BlueEx", "BlueBlast", false}};
    float y = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " set off by " << (c.tag ? c.tag : "a musket ball"));
        y += 10.0f;
        GameObject& b = bomber(c.kind, {0.0f, y, 0.0f});
        frames(1);
        // The counters run on from row to row, so the checks below are on the change since this
        // point.
        const int kills = g->EnemyDeathCount, coins = g->money, enemies = g->EnemyCount;
        const int stored = progress().Kills, casualties = progress().Casualties;
        // Clears the count of flushes, so that a save made for an earlier bomber cannot pass for
        // this one's.
        store.resetCounts();
        // A null tag sends a real PlayerBullet in from the left, so the whole path from flying
        // ball to kill is tried; the other rows lay a still volume with the row's tag and layer on
        // the bomber.
        if (c.tag) {
            volume("Toucher", c.tag, c.layer, {0.0f, y + 0.5f, 0.0f});
        } else {
            GameObject& shot = copyOf("PlayerBullet", {-3.0f, y + 0.6f, 0.0f});
            shot.getComponent<BulletController>()->SetDirection({1.0f, 0.0f, 0.0f});
        }
        seconds(0.3);
        // Without this, the rows that expect no kill and no coins would pass on a bomber that
        // never went off.
        ASSERT_FALSE(b.activeSelf()) << "it went off";
        EXPECT_EQ(g->EnemyDeathCount - kills, c.kill ? 1 : 0);
        if (c.kill) {
            EXPECT_GE(g->money - coins, 1);
            EXPECT_LE(g->money - coins, 3);
            EXPECT_GT(store.flushes(), 0u) << "the kill is saved";
        } else {
            EXPECT_EQ(g->money, coins);
        }
        EXPECT_EQ(g->EnemyCount - enemies, c.kill ? -1 : 0);
        EXPECT_EQ(progress().Kills - stored, c.kill ? 1 : 0);
        EXPECT_EQ(progress().Casualties, casualties);
        seconds(2.5);
        EXPECT_EQ(g->EnemyDeathCount - kills, c.kill ? 1 : 0) << "counted once";
    }
}

TEST_F(BomberTest, EveryFencePartAndSoldierInTheBlastTakesTheFullDamageOnce) {
    GameObject& fenceA = volume("FenceA", "Fence", "RedFence", {-0.6f, 0.6f, 0.0f}, {0.3f, 1.0f});
    GameObject& fenceB = volume("FenceB", "Fence", "RedFence", {0.6f, 0.6f, 0.0f}, {0.3f, 1.0f});
    FenceHealth* fences[2];
    for (int i = 0; i < 2; ++i) {
        GameObject& f = i == 0 ? fenceA : fenceB;
        // The part is switched off while FenceHealth is added, so the component joins an object
        // that is not yet running, and both start together.
        f.setActive(false);
        fences[i] = &f.addComponent<FenceHealth>();
        f.setActive(true);
    }
    TeamController& redA = *copyOf("RedCoat", {-0.3f, 0.0f, 0.0f}).getComponent<TeamController>();
    TeamController& redB = *copyOf("RedCoat", {0.3f, 0.0f, 0.0f}).getComponent<TeamController>();
    // More than the blast takes, so that the men live and the loss can be read off. A second hit
    // would show as 500 less twice the damage.
    for (TeamController* r : {&redA, &redB}) r->zombieHealth = 500;
    GameObject& b = bomber("BlueBomber", {0.0f, 0.0f, 0.0f});
    // Read from the bomber's own blast, so the checks follow the template: with a damage of 30,
    // say, a fence part would end at 70 and a red coat at 470.
    const int damage = b.findChild("Blast")->getComponent<BlastDamage>()->damage;
    seconds(0.5);
    for (FenceHealth* f : fences) EXPECT_EQ(f->health, 100 - damage);
    for (TeamController* r : {&redA, &redB}) EXPECT_EQ(r->zombieHealth, 500 - damage);
    EXPECT_FALSE(b.activeSelf());
}

TEST_F(BomberTest, TwoTouchesWithinTheBlastLeaveTwoExplosionsButOneBlast) {
    ZombieController& blue = *copyOf("BlueCoat", {40.0f, 0.5f, 0.0f}).getComponent<ZombieController>();
    blue.zombieHealth = 500;
    blue.move_Speed = 0.0f;
    GameObject& b = bomber("RedBomber", {40.0f, 0.0f, 0.0f});
    const int damage = b.findChild("Blast")->getComponent<BlastDamage>()->damage;
    // The blue coat half a unit above sets the bomber off within these frames; 0.1 s later the
    // bomber is still there to take the second touch.
    frames(2);
    EXPECT_EQ(explosions(), 1);
    seconds(0.1);
    volume("Second", "EnemyFence", "BlueFence", {40.0f, 0.3f, 0.0f});
    seconds(0.3);
    EXPECT_EQ(explosions(), 2);
    // The second touch adds an explosion to look at but does not make the blast hurt again: the
    // blue coat loses the damage once.
    EXPECT_EQ(blue.zombieHealth, 500 - damage);
    EXPECT_FALSE(b.activeSelf());
    EXPECT_FALSE(b.findChild("Blast")->activeSelf());
}

// The player fires over his own men all battle long; his balls pass through them, his own
// bomber included.
TEST_F(BomberTest, ThePlayersShotsPassThroughHisOwnBomber) {
    GameObject& b = bomber("RedBomber", {3.0f, 0.0f, 0.0f});
    frames(1);
    GameObject& shot = copyOf("PlayerBullet", {1.0f, 0.5f, 0.0f});
    shot.getComponent<BulletController>()->SetDirection({1.0f, 0.0f, 0.0f});
    seconds(0.5);
    // The ball starts at 1 and the bomber stands at 3, so a ball past 5 has gone right through
    // him.
    EXPECT_GT(shot.position().x, 5.0f);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_EQ(explosions(), 0);
}

} // namespace
} // namespace palisade::battle_test
