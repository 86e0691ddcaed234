#pragma once

namespace palisade {

class ContentLibrary;

// Checks the art, sounds and particle effects of a loaded library the way the window build
// reads them, without synthesizing a sound: pixel grids and palettes, every sound recipe,
// every emitter and the sprite it draws. Throws ContentError naming the file, the JSON pointer
// and what was expected, so every kind of run refuses the same content before it opens the
// progress store.
void checkAssets(const ContentLibrary& content);

} // namespace palisade
