#include "units/fence_fall.h"

#include "audio/audio_manager.h"
#include "core/gameplay_controller.h"
#include "platform/graphics/particle_effect.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"
#include "platform/time/random.h"

namespace palisade {

namespace {

constexpr float kFreezeDelay = 1.0f;

void setActive(const ObjectRef& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}

// A wait this close to its end is over (game time is a sum of float steps).
constexpr double kTimeSlack = 1e-6;

void showEndPanel(FenceSide side) {
    if (GameplayController* level = GameplayController::instance.get()) {
        setActive(side == FenceSide::Player ? level->gameOverPanel : level->VictoryPanel, true);
        setActive(level->enemySmartpool, false);
        setActive(level->smartpool, false);
    }
}

// Runs on the fence, which stays active, so the freeze comes even though both armies' pools
// are switched off on the way. Blows that land while it waits push `pending.freezeAt` on.
Sequence destruction(World& world, FenceSide side, const FenceDestruction& pending) {
    showEndPanel(side);
    co_await wait(kFreezeDelay);
    world.time().setTimeScale(0.0f);
    while (pending.freezeAt > world.time().now() + kTimeSlack) {
        co_await wait(static_cast<float>(pending.freezeAt - world.time().now()));
        world.time().setTimeScale(0.0f);
    }
}

} // namespace

float healthPercent(int health, int startHealth) {
    if (startHealth <= 0) return health > 0 ? 100.0f : 0.0f;
    return 100.0f * static_cast<float>(health) / static_cast<float>(startHealth);
}

void playEffect(const Ref<ParticleEffect>& effect) {
    if (ParticleEffect* e = effect.get()) e->play();
}

void showStage(const ObjectRef& shown, std::initializer_list<const ObjectRef*> stages) {
    for (const ObjectRef* stage : stages) setActive(*stage, *stage == shown);
}

void fenceFell(Component& fence, FenceSide side, const Ref<ParticleEffect>& explosion, bool firstFall,
               FenceDestruction& pending) {
    playEffect(explosion);
    GameplayController* level = GameplayController::instance.get();
    if (level) level->fenceDestroyed = true;
    World& world = fence.world();
    pending.freezeAt = world.time().now() + static_cast<double>(kFreezeDelay);
    if (world.sequences().isRunning(pending.sequence)) showEndPanel(side);
    else pending.sequence = fence.startSequence(destruction(world, side, pending));
    if (!firstFall) return;
    if (AudioManager* audio = AudioManager::instance.get()) {
        if (side == FenceSide::Player) audio->GameOverSound();
        else audio->GameCompletedSound();
    }
    if (level) level->reportOutcome(side == FenceSide::Player ? "defeat" : "victory");
}

} // namespace palisade
