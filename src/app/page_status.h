#pragma once

#include <string>

namespace palisade {

class Engine;
class KeyValueStore;

// What the browser page shows of the running game, for the page's own scripts and the browser
// tests: the scene, the magazine as the HUD reads it, whether a battle was won, game time, how many
// missions the progress store holds as won, and where the buttons a person can press are. Read
// only; nothing here changes the game.
struct PageStatus {
    int scene = -1;
    int magazine = -1; // -1 outside a battle or before the HUD shows it
    bool victory = false;
    int missionsWon = 0;
    // Game time in tenths of a second: it stands still while the game is paused.
    long long gameTenths = 0;
    // Songs asked for and still being made; a song starts once it is complete.
    int songsRendering = 0;
    // A JSON array, top-most last: {"name", "does": ["Component.Operation", ...], "rect": [x, y,
    // w, h]} with the rectangle on the 1280x720 canvas, origin bottom left. A scene loader's
    // operation names its scene: "SceneLoader.Load:1".
    std::string buttons;

    static PageStatus read(Engine& engine, KeyValueStore& store);
    bool operator==(const PageStatus&) const = default;
};

} // namespace palisade
