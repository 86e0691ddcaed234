#pragma once

#include <memory>

namespace palisade {

class ContentLibrary;
class SpriteAtlas;

// Checks the art and particle effects of a loaded library the way the window build reads them
// (the library itself checks every sound recipe): pixel grids and palettes, every emitter and
// the sprite it draws. Throws ContentError naming the file, the JSON pointer
// and what was expected, so every kind of run refuses the same content before it opens the
// progress store. Returns the atlas it packed, which the window build draws from rather than
// packing it a second time.
std::shared_ptr<const SpriteAtlas> checkAssets(const ContentLibrary& content);

} // namespace palisade
