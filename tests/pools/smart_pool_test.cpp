/*
 * Buys troops and hands out shots through one SmartPool in a small world, then checks AP, troop
 * count, cooldown panels and shot damage. The fixture's constructor writes two templates into the
 * content, and SetUp looks them up by name. All five troop slots share one template, so a purchase
 * shows in the count of objects tagged Team and in its panel, not in the kind of troop. The shot
 * tests fill the bullet and rocket pools themselves and inspect the pooled objects directly.
 */
#include <gtest/gtest.h>

#include "player/battle_fixture.h"
#include "pools/smart_pool.h"
#include "units/bullet_controller.h"
#include "units/team_controller.h"

namespace palisade::player_test {
namespace {

// The tag is what troops() counts. The damage_Collider field holds the name of the child below, so
// the two have to be changed together.
const char* const kTroop = R"({"name": "TestTroop", "tag": "Team", "layer": "RedUnit",
  "components": [{"type": "BoxCollider2D"}, {"type": "Rigidbody2D"},
                 {"type": "TeamController", "fields": {"damage_Collider": "DamagePoint"}}],
  "children": [{"name": "DamagePoint", "active": false}]})";

// Tests look this template up by its "name" value, TestBullet, and not by the name of the file it
// is written to.
const char* const kBullet = R"({"name": "TestBullet", "tag": "Bullet", "layer": "RedShot",
  "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.1}}, {"type": "Rigidbody2D"},
                 {"type": "BulletController", "fields": {"collisionLayer": ["BlueUnit"], "radius": 0.1}}]})";

class SmartPoolTest : public BattleTest {
protected:
    // Runs before SetUp, which needs the troop template to be in the content already.
    SmartPoolTest() {
        content.write("templates/test_troop.json", kTroop);
        content.write("templates/test_bullet.json", kBullet);
    }
    void SetUp() override {
        standingCast();
        GameObject& o = make("SmartPool");
        // The height of 2 is deliberately not zero: the placement test can then tell that a troop
        // takes only its x from the pool.
        o.setPosition({-6.5f, 2.0f, 0.0f});
        pool = &add<SmartPool>(o);
        const ObjectTemplate* troop = &templateNamed("TestTroop");
        pool->RedCoat = pool->Amroured = pool->cannoneer = pool->suicider = pool->Gatling = troop;
        for (ObjectRef* panel : {&pool->cooldownPanel, &pool->cooldownPanel1, &pool->cooldownPanel2,
                                 &pool->cooldownPanel3, &pool->cooldownPanel4}) {
            // Each slot gets a panel object of its own, hidden at first, so a purchase that shows
            // the wrong panel is noticed.
            GameObject& p = make("Cooldown");
            p.setActive(false);
            *panel = ObjectRef(&p);
        }
    }
    int troops() {
        std::vector<GameObject*> out;
        world().findAllWithTag("Team", out);
        return static_cast<int>(out.size());
    }
    int shown(const ObjectRef& panel) const { return panel->activeSelf() ? 1 : 0; }

    SmartPool* pool = nullptr;
};

// One row per troop. Pointers to members let the same loop press each buy method and read the
// unlock counter and panel that belong to it.
struct TroopCase {
    const char* name;
    void (SmartPool::*buy)();
    int cost;
    int GameManager::*unlock; // null: needs none
    ObjectRef SmartPool::*panel;
};

// Costs come from troopPrice, so a changed price needs no change here. A new troop needs a row,
// and the sound count of 5 below has to follow.
const TroopCase kTroopCases[] = {
    {"red coat", &SmartPool::spawnRedCoat, troopPrice(TroopKind::RedCoat), nullptr, &SmartPool::cooldownPanel},
    {"armoured", &SmartPool::spawnArmoured, troopPrice(TroopKind::Armoured), &GameManager::ArmouredLock,
     &SmartPool::cooldownPanel1},
    {"cannoneer", &SmartPool::spawnCannoneer, troopPrice(TroopKind::Cannoneer), &GameManager::CannoneerLock,
     &SmartPool::cooldownPanel2},
    {"bomber", &SmartPool::spawnSuicide, troopPrice(TroopKind::Bomber), &GameManager::BoomerLock,
     &SmartPool::cooldownPanel3},
    {"gatling", &SmartPool::spawnGatling, troopPrice(TroopKind::Gatling), &GameManager::GatlingLock,
     &SmartPool::cooldownPanel4},
};

TEST_F(SmartPoolTest, ATroopIsBoughtWithExactlyItsCostAndRefusedOneShort) {
    for (const TroopCase& t : kTroopCases) {
        // Unlocked first, so that the missing AP is the only reason left for the refusal.
        if (t.unlock) progress().*t.unlock = 1;
        level().APscore = t.cost - 1;
        // Counted anew in each round, because troops bought in earlier rounds are in the world
        // too.
        const int before = troops();
        (pool->*t.buy)();
        EXPECT_EQ(troops(), before) << t.name << ": one AP short";
        EXPECT_EQ(level().APscore, t.cost - 1);
        EXPECT_EQ(shown(pool->*t.panel), 0);

        level().APscore = t.cost;
        (pool->*t.buy)();
        EXPECT_EQ(troops(), before + 1) << t.name;
        EXPECT_EQ(level().APscore, 0);
        EXPECT_EQ(shown(pool->*t.panel), 1) << t.name << ": its cooldown panel";
        // A tenth of a second past the panel's one second, so the check doesn't depend on the
        // exact frame it is hidden in.
        runSeconds(1.1);
        EXPECT_EQ(shown(pool->*t.panel), 0) << t.name << ": hidden a second later";
    }
    EXPECT_EQ(plays("SpawnButtonSource", "click_2"), 5) << "one purchase sound each, none for refusals";
}

TEST_F(SmartPoolTest, ALockedTroopIsRefusedWhateverTheAp) {
    for (const TroopCase& t : kTroopCases) {
        // A row without an unlock counter can't be locked; the red coat is tried on its own at the
        // end. No counter is set in this test.
        if (!t.unlock) continue;
        // Filled up again for each troop, so a refusal that still took the price would show as
        // less than 100.
        level().APscore = 100;
        (pool->*t.buy)();
        EXPECT_EQ(troops(), 0) << t.name;
        EXPECT_EQ(level().APscore, 100);
        EXPECT_EQ(shown(pool->*t.panel), 0);
    }
    EXPECT_EQ(plays("SpawnButtonSource", "click_2"), 0);
    pool->spawnRedCoat();
    EXPECT_EQ(troops(), 1) << "the red coat needs no unlock";
}

TEST_F(SmartPoolTest, TroopsArePlacedAtThePoolsXAndHeightZero) {
    level().APscore = 2;
    pool->spawnRedCoat();
    std::vector<GameObject*> out;
    world().findAllWithTag("Team", out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0]->position().x, -6.5f);
    EXPECT_FLOAT_EQ(out[0]->position().y, 0.0f);
}

TEST_F(SmartPoolTest, EachTroopShowsItsOwnCooldownPanel) {
    progress().ArmouredLock = 1;
    level().APscore = 40;
    pool->spawnRedCoat();
    // Counting from the first purchase, the armoured man is bought at 0.5 s. At 1.1 s the red
    // coat's second is over, while the other panel still has 0.4 s to go.
    runSeconds(0.5);
    pool->spawnArmoured();
    EXPECT_EQ(shown(pool->cooldownPanel) + shown(pool->cooldownPanel1), 2);
    EXPECT_EQ(shown(pool->cooldownPanel2) + shown(pool->cooldownPanel3) + shown(pool->cooldownPanel4), 0);
    runSeconds(0.6);
    EXPECT_EQ(shown(pool->cooldownPanel), 0) << "its second is over";
    EXPECT_EQ(shown(pool->cooldownPanel1), 1);

    // Bought again within its second: hidden a second after the first purchase, and again after the second.
    pool->spawnRedCoat();
    // The red coat is bought again at 1.1 s and at 1.6 s, and the check falls at 2.2 s. The first
    // of the two hides the panel at 2.1 s, although the second purchase is only 0.6 s old.
    runSeconds(0.5);
    pool->spawnRedCoat();
    runSeconds(0.6);
    EXPECT_EQ(shown(pool->cooldownPanel), 0);
}

struct DamageCase {
    NameWeapon weapon;
    int damage;
    const char* name;
};

// Names the case in test listings instead of its raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name << " deals " << c.damage; }

// Takes its pool and templates from SmartPoolTest and adds the table row, so each weapon runs as a
// test with a fresh fixture.
class ShotDamageTest : public SmartPoolTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ShotDamageTest, AShotHandedOutCarriesItsWeaponsDamage) {
    // Both pools hold a single shot, so front() is the one that will be handed out and the other
    // pool's must stay off.
    pool->CreateBulletAndBulletFall(templateNamed("TestBullet"), nullptr, 1);
    pool->CreateRocket(templateNamed("TestBullet"), 1);
    const bool rocket = GetParam().weapon == NameWeapon::ROCKET;
    GameObject* shot = (rocket ? pool->rocket_Bullet_Pool : pool->bullet_Pool).front().get();
    // A mark that differs from every damage the pool sets. MELEE and FIRE expect 77 back, which
    // means that for them the shot's own damage is left alone.
    shot->getComponent<BulletController>()->damage = 77;
    pool->SpawnBullet({1.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 15.0f, GetParam().weapon);
    ASSERT_TRUE(shot->activeSelf());
    EXPECT_EQ(shot->getComponent<BulletController>()->damage, GetParam().damage);
    EXPECT_FLOAT_EQ(shot->position().x, 1.0f);
    EXPECT_FLOAT_EQ(shot->rotation(), 15.0f);
    EXPECT_FALSE((rocket ? pool->bullet_Pool : pool->rocket_Bullet_Pool).front()->activeSelf()) << "the other pool";
}

// The last argument turns the name into the end of the test's name; googletest wants these unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ShotDamageTest,
                         ::testing::Values(DamageCase{NameWeapon::PISTOL, 3, "PISTOL"},
                                           DamageCase{NameWeapon::MP5, 10, "MP5"}, DamageCase{NameWeapon::M3, 10, "M3"},
                                           DamageCase{NameWeapon::AK, 5, "AK"}, DamageCase{NameWeapon::AWP, 10, "AWP"},
                                           DamageCase{NameWeapon::ROCKET, 20, "ROCKET"},
                                           DamageCase{NameWeapon::MELEE, 77, "MELEE"},
                                           DamageCase{NameWeapon::FIRE, 77, "FIRE"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmartPoolTest, AFullPoolDropsTheShotAndHandsOutTheFirstToComeBack) {
    pool->CreateBulletAndBulletFall(templateNamed("TestBullet"), nullptr, 3);
    // No time passes between the calls, so the first three shots are still out when the fourth is
    // asked for, and it finds no free one.
    for (int i = 0; i < 4; ++i) pool->SpawnBullet({}, {1.0f, 0.0f, 0.0f}, 0.0f, NameWeapon::PISTOL);
    ASSERT_EQ(pool->bullet_Pool.size(), 3u) << "the pool never grows";
    for (const ObjectRef& shot : pool->bullet_Pool) EXPECT_TRUE(shot->activeSelf());

    // Switching a shot off is what returns it to the pool. The next call has to reuse slot 1,
    // which the new x of 4 proves.
    pool->bullet_Pool[1]->setActive(false);
    pool->SpawnBullet({4.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.0f, NameWeapon::PISTOL);
    EXPECT_TRUE(pool->bullet_Pool[1]->activeSelf());
    EXPECT_FLOAT_EQ(pool->bullet_Pool[1]->position().x, 4.0f);
}

TEST_F(SmartPoolTest, APoolSwitchedOffServesNoMore) {
    ASSERT_EQ(SmartPool::instance.get(), pool);
    // The static instance is cleared when the pool's object goes off, so code that reaches the
    // pool through it has to expect null.
    pool->gameObject().setActive(false);
    EXPECT_EQ(SmartPool::instance.get(), nullptr);
}

} // namespace
} // namespace palisade::player_test
