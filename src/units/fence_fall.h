#pragma once

#include <initializer_list>

#include "platform/objects/object_ref.h"

namespace palisade {

class Component;
class ParticleEffect;

// Which battle end a fallen fence brings.
enum class FenceSide { Player, Enemy };

// What both fences do on the hit that brings them down: the explosion, the end cue, the end
// panel, both armies' pools switched off, and game time frozen a second later. A fence falls
// once: it is struck no more after that, so none of this is ever played again.
void fenceFell(Component& fence, FenceSide side, const Ref<ParticleEffect>& explosion);

// The health left after a blow: never below 0, the health of a fallen fence.
int healthAfterBlow(int health, int damage);

// Which of the three plain stages (0 whole, 1 damaged, 2 very damaged) a fence shows at
// `health` of the `startHealth` it began with: whole above three quarters, damaged above
// three tenths, which for a fence of 100 are the bounds 76 and 31.
int plainStage(int health, int startHealth);

// Shows `shown` and hides every other stage of the list.
void showStage(const ObjectRef& shown, std::initializer_list<const ObjectRef*> stages);

// A fence's health as a percentage of the health it started the battle with, which is what
// its life bar shows.
float healthPercent(int health, int startHealth);

// Plays an effect of the set-up when there is one.
void playEffect(const Ref<ParticleEffect>& effect);

} // namespace palisade
