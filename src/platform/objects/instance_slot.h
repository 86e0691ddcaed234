#pragma once

#include "platform/objects/component.h"
#include "platform/objects/world.h"

namespace palisade {

// The three ways a class-wide `instance` slot is filled. A slot holds a Ref, so it reads
// empty once its object is destroyed, e.g. by a scene load.

// Kept across scenes: the first object keeps the slot for the whole run and survives scene
// loads; a later one destroys its own object with its children, but not a parent it sits
// under, which belongs to the new scene. Returns whether `self` took it.
template <class T> bool registerKeptAcrossScenes(Ref<T>& slot, T& self) {
    if (slot.get()) {
        self.world().destroy(self.gameObject());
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

// First in the scene, cleared on disable: call from onDisable, which also runs before an
// object is destroyed. Whichever object of the class goes, the slot is emptied, held or not.
template <class T> void clearOnDisable(Ref<T>& slot) { slot = Ref<T>(); }

} // namespace palisade
