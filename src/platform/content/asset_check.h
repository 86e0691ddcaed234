#pragma once

namespace palisade {

class ContentLibrary;

// Checks the art and particle effects of a loaded library the way the window build reads them
// (the library itself checks every sound recipe): pixel grids and palettes, every emitter and
// the sprite it draws. Throws ContentError naming the file, the JSON pointer
// and what was expected, so every kind of run refuses the same content before it opens the
// progress store.
void checkAssets(const ContentLibrary& content);

} // namespace palisade
