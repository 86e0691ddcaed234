#pragma once

namespace palisade {

class DesktopGame;
class SqliteStore;

// Hands the game to the browser, which calls one frame per display frame from then on; this call
// never returns. After each frame in which the store committed, its files are copied into the
// browser's storage (once per save, however many keys it wrote), and the page status
// (PageStatus) is written to the canvas's data attributes when it changed. Quitting saves,
// copies and starts the page over at the title. `folderChanged`: the data folder has a file the
// browser's storage does not have yet, copied after the first frame.
[[noreturn]] void runInBrowserPage(DesktopGame& game, SqliteStore& store, bool folderChanged);

} // namespace palisade
