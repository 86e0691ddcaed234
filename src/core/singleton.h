#pragma once

#include "platform/component.h"
#include "platform/world.h"

namespace palisade {

// The three ways a class-wide `instance` slot is filled. A slot holds a Ref, so it reads
// empty once its object is destroyed, e.g. by a scene load.

// Kept across scenes: the first object keeps the slot for the whole run and survives scene
// loads; a later one destroys its own whole scene object. Returns whether `self` took it.
template <class T> bool registerKeptAcrossScenes(Ref<T>& slot, T& self) {
    if (slot.get()) {
        self.world().destroy(*self.gameObject().root());
        return false;
    }
    slot = Ref<T>(&self);
    self.world().dontDestroyOnLoad(self.gameObject());
    return true;
}

// First in the scene: the newcomer takes the slot only when it is empty.
template <class T> void registerFirstInScene(Ref<T>& slot, T& self) {
    if (!slot.get()) slot = Ref<T>(&self);
}

} // namespace palisade
