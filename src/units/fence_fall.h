#pragma once

#include <initializer_list>

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"
#include "platform/time/sequence.h"
#include "platform/time/sequence_runner.h"

namespace palisade {

class ParticleEffect;

// Which battle end a fallen fence brings.
enum class FenceSide { Player, Enemy };

// The destruction a fallen fence has under way. Every blow on a fallen fence shows the panel
// again and freezes game time a second later; the blows of a crowd standing at the fence on a
// frozen clock must not pile up a waiting sequence each, so one sequence serves them all and
// freezes the clock a second after the first blow and again a second after the latest.
struct FenceDestruction {
    SequenceId sequence;
    double freezeAt = 0.0; // game time at which the latest blow's freeze is due
};

// What both fences do on a hit that leaves them at 0 or below: the explosion, the end panel
// and the freeze that follows. `firstFall` is true only for the hit that brought the fence
// down; that hit alone plays the end cue and decides the run's outcome.
void fenceFell(Component& fence, FenceSide side, const Ref<ParticleEffect>& explosion, bool firstFall,
               FenceDestruction& destruction);

// Shows `shown` and hides every other stage of the list.
void showStage(const ObjectRef& shown, std::initializer_list<const ObjectRef*> stages);

// A fence's health as a percentage of the health it started the battle with, which is what
// its life bar shows.
float healthPercent(int health, int startHealth);

// Plays an effect of the set-up when there is one.
void playEffect(const Ref<ParticleEffect>& effect);

} // namespace palisade
