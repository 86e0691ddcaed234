#include "app/app.h"

#include <future>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/app_options.h"
#include "app/content_locator.h"
#include "app/desktop_game.h"
#include "app/headless_run.h"
#include "app/stop_signal.h"
#include "core/troop_table.h"
#include "core/weapon_table.h"
#include "game/game_types.h"
#include "menu/armoury_prices.h"
#include "platform/content/asset_check.h"
#include "platform/content/content_files.h"
#include "platform/content/content_library.h"
#include "platform/content/content_verdict.h"
#include "platform/objects/type_registry.h"
#include "platform/services/background_work.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_location.h"

#ifdef __EMSCRIPTEN__
#include "app/browser_page.h"
#endif

namespace palisade {

namespace {

constexpr int kExitBadContent = 2;
[[maybe_unused]] constexpr int kExitBadOption = 2;
constexpr int kExitNoStore = 3;
constexpr int kExitNoWindow = 4;
constexpr int kExitNotSaved = 5;
constexpr int kLastSaveWaitMs = 2000;

#ifdef __EMSCRIPTEN__
// The page keeps the browser's storage in step with the store after each save; see the journal.
constexpr StoreJournal kStoreJournal = StoreJournal::Rollback;
#else
constexpr StoreJournal kStoreJournal = StoreJournal::WriteAhead;
#endif

DesktopGame::Options desktopOptions(const AppOptions& options, std::ostream& out) {
    DesktopGame::Options desktop;
    desktop.offscreen = !options.screenshot.empty();
    desktop.noAds = options.noAds;
    desktop.bot = options.bot;
    desktop.campaign = options.campaign;
    desktop.campaignReport = [&out](const nlohmann::ordered_json& line) { out << line.dump() << std::endl; };
    desktop.seed = options.seed;
    desktop.botStyle = options.botStyle;
    return desktop;
}

// The game in `window`, opened here unless it already is.
// `folderChanged`: the data folder gained a file beside the store (the content check's verdict),
// which the page keeps in the browser's storage with the next save.
int runDesktop(const AppOptions& options, const ContentLibrary& content, std::shared_ptr<const SpriteAtlas> atlas,
               std::unique_ptr<DesktopGame>& window, SqliteStore& store, [[maybe_unused]] bool folderChanged,
               std::ostream& out, std::ostream& err) {
    if (!window) window = std::make_unique<DesktopGame>(desktopOptions(options, out));
    DesktopGame& game = *window;
    game.start(content, store, std::move(atlas));
    if (!game.error().empty()) {
        err << "palisade: " << game.error() << "\n";
        return kExitNoWindow;
    }
    game.boot(options.scene, options.weapon);
    if (!options.screenshot.empty()) {
        std::string problem;
        if (!game.screenshot(options.seconds.value_or(1.0), options.screenshot, problem)) {
            err << "palisade: " << problem << "\n";
            return kExitNoWindow;
        }
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The page outlives this call (the browser drives the frames once main has returned to it),
    // so the game is never destroyed; nor are the content and the store.
    runInBrowserPage(*window.release(), store, folderChanged);
#else
    game.run();
    return 0;
#endif
}

struct LoadedContent {
    std::unique_ptr<ContentLibrary> content;
    std::shared_ptr<const SpriteAtlas> atlas; // null in a headless run, which draws nothing
};

// Reads and checks the content as runApp describes, and builds the scenes the run opens first.
// Throws ContentError.
LoadedContent loadContent(const TypeRegistry& types, ContentFiles files, const std::optional<ContentVerdict>& verdict,
                          const AppOptions& options) {
    LoadedContent loaded;
    loaded.content = std::make_unique<ContentLibrary>(types, std::move(files), verdict ? &*verdict : nullptr);
    const ContentLibrary& content = *loaded.content;
    // Every check reads the bytes the library was built from, which are the bytes the verdict
    // written after it vouches for.
    if (content.checkedInFull() || !options.headless) loaded.atlas = checkAssets(content);
    if (content.checkedInFull()) {
        checkTroopPrices(content.files());
        checkWeaponTable(content.files());
        checkArmouryPrices(content.files());
    }
    loaded.content->releaseCheckedBytes();
    if (options.headless) loaded.atlas.reset();
    content.scene(0); // every run boots into the menu
    content.scene(options.scene);
    return loaded;
}

std::unique_ptr<SqliteStore> openStore(const std::optional<std::filesystem::path>& dir, std::ostream& err) {
    if (!dir) {
        err << "palisade: no place for the progress store: set HOME or XDG_DATA_HOME, or pass --data-dir DIR\n";
        return nullptr;
    }
    StoreOpenResult opened = SqliteStore::open(storeFile(*dir), kStoreJournal);
    if (opened.recovery) err << recoveryMessage(*opened.recovery) << "\n";
    if (!opened.store) {
        err << "palisade: " << opened.error << "\n";
        return nullptr;
    }
    // Another program's change to the files while the game runs is said at once.
    opened.store->setRecoveryListener(
        [&err](const StoreRecovery& recovery) { err << recoveryMessage(recovery) << "\n"; });
    return std::move(opened.store);
}

// The options the browser page cannot honour: the page keeps the store's folder in the
// browser's storage, and any other folder would live in memory only and be lost with the page,
// without a word.
std::optional<int> refuseInTheBrowser([[maybe_unused]] const AppOptions& options, [[maybe_unused]] std::ostream& err) {
#ifdef __EMSCRIPTEN__
    if (!options.dataDir.empty()) {
        err << "palisade: --data-dir has no use in the browser: progress is kept in this page's own storage "
               "in the browser. Remove it from the address.\n";
        return kExitBadOption;
    }
#endif
    return std::nullopt;
}

// The run itself, headless or in the window; its exit code.
int runGame(const AppOptions& options, const ContentLibrary& content, LoadedContent& loaded,
            std::unique_ptr<DesktopGame>& window, SqliteStore& store, bool verdictWritten, std::ostream& out,
            std::ostream& err) {
    try {
        return options.headless
                   ? runHeadless(options, content, store, out)
                   : runDesktop(options, content, std::move(loaded.atlas), window, store, verdictWritten, out, err);
    } catch (const ContentError& e) {
        // Only a scene built when first opened can fail here, and only if its bytes were not the
        // ones the verdict vouched for; the progress so far is still saved after the run.
        err << "palisade: refusing broken content: " << e.what() << "\n";
        return kExitBadContent;
    }
}

// After the run: its last save flushed (another program may hold the file for a moment; the
// last save is worth a short wait), and the exit code the run ends with.
int finishRun(SqliteStore& store, int code, std::ostream& err) {
    if (!store.flushWaiting(kLastSaveWaitMs)) {
        err << "palisade: could not save progress to " << store.file().string() << ": " << store.lastError() << "\n";
        return code == 0 ? kExitNotSaved : code;
    }
    return stopRequested() && code == 0 ? 128 + stopSignal() : code;
}

} // namespace

int runApp(int argc, char** argv, std::ostream& out, std::ostream& err) {
    AppOptions options;
    if (auto code = parseCommandLine(argc, argv, options)) return *code;
    if (auto code = refuseInTheBrowser(options, err)) return *code;

    auto contentDir = locateContent(options.contentDir, argc > 0 ? argv[0] : nullptr);
    if (!contentDir) {
        err << "palisade: cannot find the game's content folder"
            << (options.contentDir.empty() ? "; pass --content DIR" : " at " + options.contentDir)
            << " (it holds build.json and layers.json)\n";
        return kExitBadContent;
    }

    // Content is checked in full before the store is touched, so a broken scene changes nothing.
    // Once this build has checked these very bytes, the data folder's verdict says so, and the
    // start checks only what it builds: the scenes wait until they are opened (built from the
    // bytes read now) and a headless run leaves the art alone. Any changed byte means a full
    // check again. With the content vouched for, a window run opens its window while the
    // content loads on a helper thread; without, no window shows before a broken file is
    // refused. On the heap: in the browser the game goes on using these after this call has
    // given the page its frames.
    const std::optional<std::filesystem::path> dataDir =
        options.dataDir.empty() ? defaultDataDir() : std::optional<std::filesystem::path>(options.dataDir);
    auto types = std::make_unique<TypeRegistry>();
    registerGameTypes(*types);
    const std::string build = thisBuild();
    ContentFiles files = ContentFiles::read(*contentDir);
    const std::optional<ContentVerdict> verdict =
        dataDir ? readContentVerdict(contentVerdictFile(*dataDir), build, files.digest()) : std::nullopt;
    const bool windowAlongside = verdict && !options.headless && options.screenshot.empty();
    std::future<LoadedContent> loading =
        std::async(windowAlongside ? kBackgroundLaunch : std::launch::deferred, loadContent, std::cref(*types),
                   std::move(files), verdict, std::cref(options));
    std::unique_ptr<DesktopGame> window;
    if (windowAlongside) window = std::make_unique<DesktopGame>(desktopOptions(options, out));
    LoadedContent loaded;
    try {
        loaded = loading.get();
    } catch (const ContentError& e) {
        err << "palisade: refusing broken content: " << e.what() << "\n";
        return kExitBadContent;
    }
    const ContentLibrary& content = *loaded.content;

    // Caught before the store is opened: a stop asked for as soon as the file exists must still
    // end the run between frames, with the store flushed, rather than kill it.
    catchStopSignals();
    std::unique_ptr<SqliteStore> store = openStore(dataDir, err);
    if (!store) return kExitNoStore;
    const bool verdictWritten =
        content.checkedInFull() && writeContentVerdict(contentVerdictFile(*dataDir),
                                                       ContentVerdict{build, content.digest(), content.sceneNames()});

    const int code = runGame(options, content, loaded, window, *store, verdictWritten, out, err);
    window.reset(); // the game's last saves are asked for as it goes
    return finishRun(*store, code, err);
}

} // namespace palisade
