/*
 * Holds the health arithmetic both fences share and the ending their fall sets off. A fence passes
 * each blow through healthAfterBlow, and at 0 calls fenceFell, which starts the destruction
 * sequence on that fence. Nothing here remembers a fall, so the caller must make sure fenceFell
 * runs once.
 */
#include "units/fence_fall.h"

#include "audio/audio_manager.h"
#include "core/gameplay_controller.h"
#include "platform/graphics/particle_effect.h"
#include "platform/objects/component.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"
#include "platform/time/sequence.h"

namespace palisade {

namespace {

constexpr float kFreezeDelay = 1.0f;

void setActive(const ObjectRef& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}

void showEndPanel(FenceSide side) {
    if (GameplayController* level = GameplayController::instance.get()) {
        setActive(side == FenceSide::Player ? level->gameOverPanel : level->VictoryPanel, true);
        setActive(level->enemySmartpool, false);
        setActive(level->smartpool, false);
    }
}

// Runs on the fence, which stays active, so the freeze comes even though both armies' pools
// are switched off on the way.
Sequence destruction(World& world, FenceSide side) {
    showEndPanel(side);
    co_await wait(kFreezeDelay);
    world.time().setTimeScale(0.0f);
}

} // namespace

// Compares before subtracting, so an oversized blow stops at 0: health 30 less damage 50 gives 0,
// less damage 10 gives 20.
int healthAfterBlow(int health, int damage) { return health > damage ? health - damage : 0; }

int plainStage(int health, int startHealth) {
    // Widened before multiplying, because 100 times a very large health would overflow an int.
    const long long scaled = 100LL * health;
    const long long start = startHealth > 0 ? startHealth : 100;
    // Cross-multiplied to avoid rounding: with a start of 4000, health 3001 is still stage 0, 3000
    // is stage 1 and 1200 is stage 2.
    if (scaled > 75 * start) return 0;
    if (scaled > 30 * start) return 1;
    return 2;
}

float healthPercent(int health, int startHealth) {
    // With no starting health there is nothing to divide by, so the bar reads simply full or
    // empty.
    if (startHealth <= 0) return health > 0 ? 100.0f : 0.0f;
    return 100.0f * static_cast<float>(health) / static_cast<float>(startHealth);
}

void playEffect(const Ref<ParticleEffect>& effect) {
    if (ParticleEffect* e = effect.get()) e->play();
}

void showStage(const ObjectRef& shown, std::initializer_list<const ObjectRef*> stages) {
    for (const ObjectRef* stage : stages) setActive(*stage, *stage == shown);
}

void fenceFell(Component& fence, FenceSide side, const Ref<ParticleEffect>& explosion) {
    playEffect(explosion);
    GameplayController* level = GameplayController::instance.get();
    // Without a level the flag, panel and outcome are skipped, but the explosion, sound and freeze
    // still come.
    if (level) level->fenceDestroyed = true;
    fence.startSequence(destruction(fence.world(), side));
    if (AudioManager* audio = AudioManager::instance.get()) {
        if (side == FenceSide::Player) audio->GameOverSound();
        else audio->GameCompletedSound();
    }
    if (level) level->reportOutcome(side == FenceSide::Player ? "defeat" : "victory");
}

} // namespace palisade
