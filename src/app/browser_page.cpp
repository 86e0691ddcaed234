#include "app/browser_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "app/desktop_game.h"
#include "app/page_status.h"
#include "core/gameplay_controller.h"
#include "platform/engine.h"
#include "platform/objects/world.h"
#include "platform/store/sqlite_store.h"

namespace palisade {

namespace {

// The status is for scripts that look now and then; ten times a second is plenty.
constexpr int kFramesPerStatus = 6;

struct Page {
    DesktopGame* game = nullptr;
    SqliteStore* store = nullptr;
    std::int64_t syncedCommits = 0;
    PageStatus shown;
    bool statusShown = false;
    bool folderChanged = false; // the data folder holds more than the store's last commit
    int framesSinceStatus = kFramesPerStatus; // the first frame shows it at once
};

void publish(const PageStatus& s) {
    EM_ASM(
        {
            const canvas = Module['canvas'];
            if (!canvas) return;
            canvas.dataset.scene = $0;
            canvas.dataset.magazine = $1;
            canvas.dataset.victory = $2 ? 'true' : 'false';
            canvas.dataset.missionsWon = $3;
            canvas.dataset.buttons = UTF8ToString($4);
            canvas.dataset.gameTime = ($5 / 10).toFixed(1);
            canvas.dataset.songsRendering = $6;
        },
        s.scene, s.magazine, s.victory ? 1 : 0, s.missionsWon, s.buttons.c_str(), static_cast<double>(s.gameTenths),
        s.songsRendering);
}

// A hidden page pauses a battle in play as the pause button does, so the player comes back to
// the pause panel rather than to a battle that went on without them. One that stands still
// already (paused, a hint up, or over) is left as it is. The page silences the sound itself.
EM_BOOL pageVisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
    if (!event->hidden) return EM_FALSE;
    Page& page = *static_cast<Page*>(arg);
    GameplayController* level = GameplayController::instance.get();
    if (level && level->started() && page.game->engine().world().time().timeScale() > 0.0f) level->PauseGame();
    return EM_FALSE;
}

void frame(void* arg) {
    Page& page = *static_cast<Page*>(arg);
    const bool going = page.game->frame();
    if (!going) page.store->flush();
    if (page.store->commits() != page.syncedCommits || page.folderChanged) {
        page.syncedCommits = page.store->commits();
        page.folderChanged = false;
        EM_ASM({ Module['palisadeSaveStore'](); });
    }
    if (++page.framesSinceStatus >= kFramesPerStatus || !going) {
        page.framesSinceStatus = 0;
        PageStatus status = PageStatus::read(page.game->engine(), *page.store);
        status.songsRendering = static_cast<int>(page.game->songsRendering());
        if (!page.statusShown || !(status == page.shown)) {
            publish(status);
            page.shown = std::move(status);
            page.statusShown = true;
        }
    }
    if (!going) {
        emscripten_cancel_main_loop();
        // A page cannot close itself; starting over shows the title, as a new start would.
        EM_ASM({ Module['palisadeRestart'](); });
    }
}

} // namespace

void runInBrowserPage(DesktopGame& game, SqliteStore& store, bool folderChanged) {
    // Lives as long as the page: the browser keeps calling frame() after this returns to it.
    static Page page;
    page.game = &game;
    page.store = &store;
    page.syncedCommits = store.commits();
    page.folderChanged = folderChanged;
    emscripten_set_visibilitychange_callback(&page, EM_FALSE, pageVisibilityChanged);
    EM_ASM({ Module['palisadeStarted'] = true; });
    emscripten_set_main_loop_arg(frame, &page, 0, 1);
    __builtin_unreachable();
}

} // namespace palisade
