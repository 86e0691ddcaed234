#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "platform/content/content_library.h"
#include "platform/objects/type_registry.h"

namespace palisade::audio_test {

// The game headless on its real content, booted into the main menu.
class MenuGame {
public:
    explicit MenuGame(KeyValueStore& store, std::uint64_t seed = 1);

    HeadlessGame& game() { return *m_game; }
    World& world() { return m_game->world(); }
    RecordingAudio& audio() { return m_game->audio(); }
    // The one-shots played so far on the source of that name.
    std::vector<RecordingAudio::OneShot> playsOn(const std::string& source) const;

private:
    TypeRegistry m_types;
    std::unique_ptr<ContentLibrary> m_content;
    std::unique_ptr<HeadlessGame> m_game;
};

} // namespace palisade::audio_test
