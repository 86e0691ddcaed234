#include "app/app.h"

#include <optional>
#include <ostream>

#include "app/app_options.h"
#include "app/content_locator.h"
#include "app/desktop_game.h"
#include "app/game_types.h"
#include "app/headless_run.h"
#include "app/stop_signal.h"
#include "core/troop_table.h"
#include "core/weapon_table.h"
#include "platform/content/asset_check.h"
#include "platform/content/content_files.h"
#include "platform/content/content_library.h"
#include "platform/content/content_verdict.h"
#include "platform/objects/type_registry.h"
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

int runDesktop(const AppOptions& options, const ContentLibrary& content, std::shared_ptr<const SpriteAtlas> atlas,
               SqliteStore& store, std::ostream& out, std::ostream& err) {
    DesktopGame::Options desktop;
    desktop.atlas = std::move(atlas);
    desktop.offscreen = !options.screenshot.empty();
    desktop.noAds = options.noAds;
    desktop.bot = options.bot;
    desktop.campaign = options.campaign;
    desktop.campaignReport = [&out](const nlohmann::ordered_json& line) { out << line.dump() << std::endl; };
    desktop.seed = options.seed;
    desktop.botStyle = options.botStyle;
#ifdef __EMSCRIPTEN__
    // The page outlives this call (the browser drives the frames once main has returned to it),
    // so the game lives on the heap and is never destroyed; so do the content and the store.
    DesktopGame& game = *new DesktopGame(content, store, desktop);
#else
    DesktopGame gameInWindow(content, store, desktop);
    DesktopGame& game = gameInWindow;
#endif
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
    runInBrowserPage(game, store);
#else
    game.run();
    return 0;
#endif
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

} // namespace

int runApp(int argc, char** argv, std::ostream& out, std::ostream& err) {
    AppOptions options;
    if (auto code = parseCommandLine(argc, argv, options)) return *code;
#ifdef __EMSCRIPTEN__
    // The page keeps the store's folder in the browser's storage; any other folder would live
    // in memory only and be lost with the page, without a word.
    if (!options.dataDir.empty()) {
        err << "palisade: --data-dir has no use in the browser: progress is kept in this page's own storage "
               "in the browser. Remove it from the address.\n";
        return kExitBadOption;
    }
#endif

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
    // check again. On the heap: in the browser the game goes on using these after this call
    // has given the page its frames.
    const std::optional<std::filesystem::path> dataDir =
        options.dataDir.empty() ? defaultDataDir() : std::optional<std::filesystem::path>(options.dataDir);
    auto types = std::make_unique<TypeRegistry>();
    registerGameTypes(*types);
    std::unique_ptr<ContentLibrary> content;
    std::shared_ptr<const SpriteAtlas> atlas;
    const std::string build = thisBuild();
    try {
        ContentFiles files = ContentFiles::read(*contentDir);
        const std::optional<ContentVerdict> verdict =
            dataDir ? readContentVerdict(contentVerdictFile(*dataDir), build, files.digest()) : std::nullopt;
        content = std::make_unique<ContentLibrary>(*types, std::move(files), verdict ? &*verdict : nullptr);
        if (content->checkedInFull() || !options.headless) atlas = checkAssets(*content);
        if (content->checkedInFull()) {
            checkTroopPrices(*contentDir);
            checkWeaponTable(*contentDir);
        }
        if (options.headless) atlas.reset(); // nothing is drawn
    } catch (const ContentError& e) {
        err << "palisade: refusing broken content: " << e.what() << "\n";
        return kExitBadContent;
    }

    // Caught before the store is opened: a stop asked for as soon as the file exists must still
    // end the run between frames, with the store flushed, rather than kill it.
    catchStopSignals();
    std::unique_ptr<SqliteStore> store = openStore(dataDir, err);
    if (!store) return kExitNoStore;
    if (content->checkedInFull())
        writeContentVerdict(contentVerdictFile(*dataDir),
                            ContentVerdict{build, content->digest(), content->sceneNames()});

    int code = 0;
    try {
        code = options.headless ? runHeadless(options, *content, *store, out)
                                : runDesktop(options, *content, std::move(atlas), *store, out, err);
    } catch (const ContentError& e) {
        // Only a scene built when first opened can fail here, and only if its bytes were not the
        // ones the verdict vouched for; the progress so far is still saved below.
        err << "palisade: refusing broken content: " << e.what() << "\n";
        code = kExitBadContent;
    }
    // Another program may hold the file for a moment; the last save is worth a short wait.
    if (!store->flushWaiting(kLastSaveWaitMs)) {
        err << "palisade: could not save progress to " << store->file().string() << ": " << store->lastError() << "\n";
        return code == 0 ? kExitNotSaved : code;
    }
    return stopRequested() && code == 0 ? 128 + stopSignal() : code;
}

} // namespace palisade
