#pragma once

#include <initializer_list>

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"
#include "platform/time/sequence.h"

namespace palisade {

class ParticleEffect;

// Which battle end a fallen fence brings.
enum class FenceSide { Player, Enemy };

// What both fences do on a hit that leaves them at 0 or below: the explosion, the end panel
// and the freeze that follows. `firstFall` is true only for the hit that brought the fence
// down; that hit alone plays the end cue and decides the run's outcome.
void fenceFell(Component& fence, FenceSide side, const Ref<ParticleEffect>& explosion, bool firstFall);

// Shows `shown` and hides every other stage of the list.
void showStage(const ObjectRef& shown, std::initializer_list<const ObjectRef*> stages);

// Plays an effect of the set-up when there is one.
void playEffect(const Ref<ParticleEffect>& effect);

} // namespace palisade
