#include "player/weapon_controller.h"

#include <string>

#include "core/gameplay_controller.h"
#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/instance_slot.h"
#include "platform/objects/world.h"
#include "platform/services/run_report.h"
#include "platform/time/game_time.h"
#include "player/player_animations.h"
#include "player/player_input_controller.h"

namespace palisade {

namespace {

Ref<Text> labelNamed(World& world, const char* name) {
    GameObject* o = world.find(name);
    return Ref<Text>(o ? o->getComponent<Text>() : nullptr);
}

void show(const Ref<Text>& label, int value) {
    if (Text* t = label.get()) {
        std::string text = std::to_string(value);
        if (t->text != text) t->setText(std::move(text));
    }
}

} // namespace

void WeaponController::describe(ClassBuilder<WeaponController>& c) {
    using W = WeaponController;
    c.field("defaultConfing", &W::defaultConfing)
        .field("nameWp", &W::nameWp)
        .field("BulletRechargeAmount", &W::BulletRechargeAmount)
        .field("RechargePrice", &W::RechargePrice, 0, 1000000)
        .field("bulletMax", &W::bulletMax)
        .field("beltMax", &W::beltMax)
        .field("WeaponReloadTime", &W::WeaponReloadTime);
    c.op("CallAttack", &W::CallAttack).op("reload", &W::reload).op("RechargeAmmoButton", &W::RechargeAmmoButton);
}

// Runs once, the first time the weapon is taken up; its counts last the whole battle.
void WeaponController::awake() {
    PIC = Ref<PlayerInputController>(gameObject().getComponentInParent<PlayerInputController>());
    playerAnim = Ref<PlayerAnimations>(gameObject().getComponentInParent<PlayerAnimations>());
    currentBullet = bulletMax;
    bulletCounter = beltMax;
    registerFirstInScene(instance, *this);
    Ammo = labelNamed(world(), kMagazineLabel);
    beltMagazine = labelNamed(world(), kBeltLabel);
}

void WeaponController::update() {
    if (currentBullet < 0 || beltMax < 0) bulletCounter = 0;
    show(Ammo, currentBullet);
    show(beltMagazine, beltMax);
}

void WeaponController::CallAttack() {
    // A fire rate is written in decimals that a float holds only nearly, a little over or a
    // little under; the slack makes a shot at exactly that interval wait either way.
    const double t = world().time().now();
    if (!(t > lastShot + static_cast<double>(defaultConfing.fireRate) + kFireRateSlack)) return;
    if (currentBullet >= 1) {
        ProcessAttack();
        if (PlayerAnimations* anim = playerAnim.get()) anim->AttackAnimation();
        lastShot = t;
        --currentBullet;
        --bulletCounter;
    } else if (beltMax >= 1) {
        startSequence(reloadTime());
    }
}

void WeaponController::reload() { startSequence(reloadTime()); }

// The magazine is refilled in full however few rounds the belt holds; the belt label then
// shows what is left, which can fall below 0.
Sequence WeaponController::reloadTime() {
    if (currentBullet != 0 || beltMax < 1) co_return;
    ++m_reloadsRunning;
    setShootPermission(false);
    if (PlayerAnimations* anim = playerAnim.get()) anim->Reload();
    co_await wait(WeaponReloadTime);
    --m_reloadsRunning;
    setShootPermission(true);
    beltMax = bulletCounter;
    if (PlayerAnimations* anim = playerAnim.get()) anim->Idle();
    currentBullet = bulletMax;
}

// Putting the weapon away ends its reload; the player must not be left unable to fire.
// The magazine stays as it was, so the next attack with this weapon reloads again.
void WeaponController::onDisable() {
    if (m_reloadsRunning == 0) return;
    m_reloadsRunning = 0;
    setShootPermission(true);
}

void WeaponController::setShootPermission(bool allowed) {
    if (PlayerInputController* input = PIC.get()) input->canShoot = allowed;
}

void WeaponController::RechargeAmmoButton() {
    GameplayController* level = GameplayController::instance.get();
    if (!level || level->APscore < RechargePrice) return;
    beltMax += BulletRechargeAmount;
    bulletCounter += BulletRechargeAmount;
    level->APscore -= RechargePrice;
    world().report().add("ammoAP", RechargePrice);
}

} // namespace palisade
