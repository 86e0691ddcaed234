#pragma once

namespace palisade {

class TypeRegistry;

// Registers the sound hub, the sound toggle and the song player.
void registerAudioComponents(TypeRegistry& types);

} // namespace palisade
