/*
 * Builds the headless game in dependency order, types, then content, then game, and picks its
 * recorded one-shots by source name.
 */
#include "audio/audio_fixture.h"

#include "app/game_types.h"

namespace palisade::audio_test {

MenuGame::MenuGame(KeyValueStore& store, std::uint64_t seed) {
    registerGameTypes(m_types);
    m_content = std::make_unique<ContentLibrary>(m_types, PALISADE_TEST_CONTENT_DIR);
    m_game = std::make_unique<HeadlessGame>(*m_content, store, seed);
    m_game->boot(0);
}

// Returns copies in recorded order, counted since the recording was last cleared.
std::vector<RecordingAudio::OneShot> MenuGame::playsOn(const std::string& source) const {
    std::vector<RecordingAudio::OneShot> out;
    for (const auto& p : m_game->audio().plays())
        if (p.source == source) out.push_back(p);
    return out;
}

} // namespace palisade::audio_test
