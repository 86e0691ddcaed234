#include "app/desktop_game.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/bot_player.h"
#include "app/campaign_player.h"
#include "app/frame_pacer.h"
#include "app/stop_signal.h"
#include "core/game_manager.h"
#include "core/gameplay_controller.h"
#include "game/weapon_for_the_run.h"
#include "menu/main_menu_controller.h"
#include "platform/backends/sdl/sdl_mixer_audio.h"
#include "platform/backends/sdl/sdl_scene_renderer.h"
#include "platform/backends/sdl/sdl_system.h"
#include "platform/backends/sdl/sdl_text_cache.h"
#include "platform/content/content_error.h"
#include "platform/content/content_library.h"
#include "platform/engine.h"
#include "platform/graphics/canvas_layout.h"
#include "platform/graphics/letterbox.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/store/key_value_store.h"

namespace palisade {

namespace {

constexpr int kMaxStepsPerDraw = 5; // past this the game slows down rather than spiralling
constexpr double kMaxFrameGap = 0.25;
constexpr double kTextPrepareMs = 2.0; // of each frame, for text that is not shown yet

double realSeconds() {
    using namespace std::chrono;
    // Set on the first call, so results start near zero and are never negative, which lets
    // m_lastFrame use a negative value for "no frame yet".
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

int displayRefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    // Zero means unknown, and FramePacer then assumes 60 Hz.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

SDL_Renderer* makeRenderer(SDL_Window* window, bool software) {
    if (!software) {
        // Both attempts ask for target textures because the whole game is drawn into m_canvas
        // first. When no accelerated renderer can be made, the software one below is tried.
        if (SDL_Renderer* r = SDL_CreateRenderer(
                window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE))
            return r;
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

constexpr double kWatchedClickGap = 0.4; // the campaign's menu clicks, slow enough to follow

} // namespace

DesktopGame::DesktopGame(Options options)
    : m_options(std::move(options)), m_sdl(std::make_unique<SdlSystem>(m_options.offscreen)),
      m_botWanted(m_options.bot || m_options.campaign),
      m_ads(std::make_unique<DesktopRewardedVideo>(m_options.noAds, realSeconds)) {
    if (!m_sdl->error().empty()) {
        m_error = m_sdl->error();
        return;
    }
    const Uint32 flags = m_options.offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    m_window = SDL_CreateWindow("Palisade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(kCanvas.w),
                                static_cast<int>(kCanvas.h), flags);
    if (!m_window) {
        m_error = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    m_renderer = makeRenderer(m_window, m_options.offscreen);
    if (!m_renderer) {
        m_error = std::string("cannot draw in the window: ") + SDL_GetError();
        return;
    }
    m_canvas = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                 static_cast<int>(kCanvas.w), static_cast<int>(kCanvas.h));
    if (!m_canvas) m_error = std::string("cannot make the drawing canvas: ") + SDL_GetError();
}

DesktopGame::DesktopGame(const ContentLibrary& content, KeyValueStore& store, Options options)
    : DesktopGame(std::move(options)) {
    start(content, store);
}

void DesktopGame::start(const ContentLibrary& content, KeyValueStore& store, std::shared_ptr<const SpriteAtlas> atlas) {
    if (!m_error.empty() || m_engine) return;
    m_store = &store;
    try {
        m_atlas = atlas             ? std::move(atlas)
                  : m_options.atlas ? m_options.atlas
                                    : std::make_shared<const SpriteAtlas>(SpriteAtlas::build(content.root()));
        m_particles = std::make_unique<ParticleSystem>(content, m_options.seed);
        m_audio = std::make_unique<SdlMixerAudio>(content, m_sdl->audioAvailable());
        if (!m_sdl->audioAvailable()) std::fprintf(stderr, "palisade: no sound device found; the game plays silent\n");
    } catch (const ContentError& e) {
        m_error = std::string("refusing broken content: ") + e.what();
        return;
    }
    const std::string font = findGameFont();
    if (font.empty()) {
        m_error = std::string("cannot find the game's font; install the ") + kGameFontPackage + " package";
        return;
    }
    m_text = std::make_unique<SdlTextCache>(m_renderer, font);
    m_scene = std::make_unique<SdlSceneRenderer>(m_renderer, *m_atlas, *m_text);
    InputSource& input = m_botWanted ? static_cast<InputSource&>(m_handover) : m_input;
    m_engine =
        std::make_unique<Engine>(content, EngineBackends{*m_audio, input, *m_ads, m_shell, store}, m_options.seed);
    m_input.setWorld(&m_engine->world());
    m_botStyle = m_options.botStyle;
    // While the video card is up the battle behind it takes no input.
    m_input.setCover([this] { return m_ads->cardVisible(); });
    // Every battle gets a fresh bot: what it remembers belongs to the battle it saw.
    if (m_botWanted) m_engine->scenes().addLoadedListener([this](const SceneInfo&, LoadSceneMode) { m_bot.reset(); });
    if (m_options.campaign) {
        m_campaign = std::make_unique<CampaignPlayer>(m_engine->world(), m_botHands, m_options.campaignReport,
                                                      m_options.botStyle);
        m_campaign->clickGap = kWatchedClickGap;
    }
}

// The players go first because they hold references to the engine's world, then the engine, which
// holds the audio, then the drawing helpers that use the renderer. Texture, renderer and window
// follow in reverse order of creation. m_sdl is a member, so it outlives this body and the window.
DesktopGame::~DesktopGame() {
    m_campaign.reset();
    m_bot.reset();
    m_engine.reset();
    m_scene.reset();
    m_text.reset();
    m_audio.reset();
    if (m_canvas) SDL_DestroyTexture(m_canvas);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
}

void DesktopGame::boot(int scene, std::optional<int> weapon) {
    m_engine->loadSceneNow(0);
    holdWeaponForTheRun(weapon);
    if (scene != 0) m_engine->loadSceneNow(scene);
}

// The bot has the controls while a battle is on, and acts on what the last frame left.
void DesktopGame::letTheBotAct() {
    if (m_campaign) {
        // In the menu the campaign presses buttons through Button::click rather than the input
        // source, so it needs the controls in battle alone. It also keeps its own battle bot,
        // leaving m_bot unused in this mode.
        m_handover.setBotPlaying(m_campaign->inBattle());
        m_campaign->act();
        return;
    }
    const bool battle = GameplayController::instance.get() != nullptr;
    m_handover.setBotPlaying(battle);
    if (!battle) {
        m_bot.reset();
        return;
    }
    if (!m_bot) m_bot = std::make_unique<BotPlayer>(m_engine->world(), m_botHands, m_botStyle);
    m_bot->act();
}

void DesktopGame::stepSimulation() {
    if (m_botWanted) letTheBotAct();
    m_engine->runFrame();
    m_particles->sync(m_engine->world());
    // Smoke and splinters hang in the air while game time stands still, like everything else.
    m_particles->update(m_engine->world().time().deltaTime());
}

void DesktopGame::run() {
    FramePacer pacer(displayRefreshRate(m_window));
    while (frame()) {
        // present() returns without showing anything when the picture is unchanged, so vsync alone
        // would let this loop spin; the pacer holds it back. The cast drops fractions: a wait of
        // 0.0065 s sleeps 6 ms.
        const double wait = pacer.waitAfterFrame(realSeconds());
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
}

bool DesktopGame::frame() {
    if (m_shell.quitRequested() || stopRequested()) return false;
    m_shell.reapOpeners();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    const double now = realSeconds();
    if (m_lastFrame < 0.0) m_lastFrame = now;
    // At double pace the same fixed steps come twice as often.
    const int rate = m_engine->world().time().playRate();
    m_pendingTime += std::min(now - m_lastFrame, kMaxFrameGap) * rate;
    m_lastFrame = now;
    int steps = 0;
    const int maxSteps = kMaxStepsPerDraw * rate;
    while (m_pendingTime >= GameTime::kFixedStep && steps < maxSteps && !m_shell.quitRequested()) {
        stepSimulation();
        m_pendingTime -= GameTime::kFixedStep;
        ++steps;
    }
    if (steps == maxSteps) m_pendingTime = 0.0;
    present();
    // Lines a panel hid in the frames so far are made ready a few at a time, before the panel
    // goes and they all show at once.
    m_text->prepareWaiting(kTextPrepareMs);
    return !m_shell.quitRequested();
}

void DesktopGame::handle(const SDL_Event& e) {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    // Mouse events come in window units, so the box is fitted to the window size here, while
    // present() fits it to the renderer's output size, which differs on high-density displays.
    const Letterbox box = Letterbox::fit(w, h);
    switch (e.type) {
    case SDL_QUIT: m_shell.quit(); break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
        else if (!e.key.repeat) m_input.keyPressed(static_cast<int>(e.key.keysym.sym));
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also sends touches as imitation mouse events; these are skipped here and in the
        // other mouse cases, or one tap would press twice.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            m_input.pointerPressed(box.windowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            m_input.pointerMoved(box.windowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            m_input.pointerReleased(box.windowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_FINGERDOWN:
        // One finger drives the pointer at a time; others are ignored until it lifts.
        if (m_finger < 0) {
            m_finger = static_cast<std::int64_t>(e.tfinger.fingerId);
            m_input.pointerPressed(box.normalizedToCanvas(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_FINGERMOTION:
        if (static_cast<std::int64_t>(e.tfinger.fingerId) == m_finger)
            m_input.pointerMoved(box.normalizedToCanvas(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (static_cast<std::int64_t>(e.tfinger.fingerId) == m_finger) {
            m_input.pointerReleased(box.normalizedToCanvas(e.tfinger.x, e.tfinger.y));
            m_finger = -1;
        }
        break;
    case SDL_WINDOWEVENT:
        // Shown, uncovered, resized, moved to another screen: what the window held may be gone.
        m_windowStale = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // The release may go to another window, so the press is cancelled and the finger
            // forgotten; otherwise m_finger could stay set and block later touches.
            m_input.cancelPointer();
            m_finger = -1;
        }
        break;
    default: break;
    }
}

void DesktopGame::toggleFullscreen() {
    m_windowStale = true;
    // On X, SDL asks the window manager for full screen; with none running nobody answers, the
    // window keeps its size, and SDL draws for the whole screen into it. A borderless window
    // that covers the screen needs nobody's help, with a window manager or without.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool cover = driver && std::string(driver) == "x11";
    if (!m_fullscreen) {
        SDL_GetWindowSize(m_window, &m_windowedWidth, &m_windowedHeight);
        SDL_GetWindowPosition(m_window, &m_windowedX, &m_windowedY);
        SDL_Rect screen{};
        if (cover && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(m_window)), &screen) == 0) {
            SDL_SetWindowBordered(m_window, SDL_FALSE);
            SDL_SetWindowPosition(m_window, screen.x, screen.y);
            SDL_SetWindowSize(m_window, screen.w, screen.h);
            m_fullscreen = true;
        } else {
            m_fullscreen = SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
        }
        return;
    }
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(m_window, 0);
    SDL_SetWindowBordered(m_window, SDL_TRUE);
    m_fullscreen = false;
    // Without a window manager to put it back, the window would keep the screen's size.
    if (m_windowedWidth > 0 && m_windowedHeight > 0) {
        SDL_SetWindowSize(m_window, m_windowedWidth, m_windowedHeight);
        SDL_SetWindowPosition(m_window, m_windowedX, m_windowedY);
    }
}

// A full disk is the one cause the player can mend, so it is named.
const char* saveNotice(const KeyValueStore& store) {
    return store.diskFull() ? "Progress is not being saved: the disk is full; free some space on it"
                            : "Progress is not being saved: the progress store cannot be written";
}

// The video card advertises the war mode; once the player has opened it, there is nothing left
// to win for it.
const char* warModeInvitation() {
    const GameManager* progress = GameManager::instance.get();
    return progress && MainMenuController::warModeOpen(*progress) ? "It is open: choose War mode on the main menu."
                                                                  : "Win mission 8 to open it from the main menu.";
}

// The stand-in video as it is to be drawn: its card, if up, invites the player as they stand.
const DesktopRewardedVideo* DesktopGame::videoToDraw() {
    if (m_ads->cardVisible()) m_ads->setInvitation(warModeInvitation());
    return m_ads.get();
}

void DesktopGame::drawCanvas() {
    SDL_SetRenderTarget(m_renderer, m_canvas);
    m_scene->draw(m_engine->world(), m_particles.get(), videoToDraw());
    if (m_store->lastFlushFailed()) m_scene->drawNotice(saveNotice(*m_store));
    SDL_SetRenderTarget(m_renderer, nullptr);
}

std::size_t DesktopGame::songsRendering() const { return m_audio->songsRendering(); }

void DesktopGame::present() {
    m_audio->poll(); // a song rendered since the last frame starts with this one
    SDL_SetRenderTarget(m_renderer, m_canvas);
    bool changed = m_scene->drawIfChanged(m_engine->world(), m_particles.get(), videoToDraw());
    // A save that failed is never passed over in silence: the banner stays while flushes fail.
    const bool failing = m_store->lastFlushFailed();
    if (failing && (changed || !m_noticeShown)) {
        m_scene->drawNotice(saveNotice(*m_store));
        changed = true;
    }
    m_noticeShown = failing;
    SDL_SetRenderTarget(m_renderer, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    // A still frame is not shown again: the window keeps the last one.
    if (!changed && !m_windowStale && w == m_shownWidth && h == m_shownHeight) return;
    m_windowStale = false;
    m_shownWidth = w;
    m_shownHeight = h;
    const Letterbox box = Letterbox::fit(w, h);
    m_shown = box;
    // The renderer keeps the viewport of the size the window had when it last heard of it; a
    // switch to or from full screen can come before that news, and the frame would be cut.
    SDL_RenderSetViewport(m_renderer, nullptr);
    // Shown at a whole multiple, the canvas keeps its pixels square; at any other size each pixel
    // is blended from the ones it covers, or whole rows and columns of the letters would drop out.
    const bool whole = box.scale >= 1.0f && std::fabs(box.scale - std::round(box.scale)) < 0.01f;
    SDL_SetTextureScaleMode(m_canvas, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_FRect dst{box.offsetX, box.offsetY, kCanvas.w * box.scale, kCanvas.h * box.scale};
    SDL_RenderCopyF(m_renderer, m_canvas, nullptr, &dst);
    SDL_RenderPresent(m_renderer);
}

bool DesktopGame::screenshot(double seconds, const std::string& file, std::string& problem) {
    // Adding 0.5 rounds to the nearest frame: a quotient of 149.9999 gives 150, where plain
    // truncation would lose one.
    const auto frames = static_cast<long long>(seconds / GameTime::kFixedStep + 0.5);
    // An early stop only shortens the simulation; the picture is still drawn and saved.
    for (long long i = 0; i < frames && !m_shell.quitRequested() && !stopRequested(); ++i) stepSimulation();
    drawCanvas();
    // drawCanvas() has put the target back to the window, and the pixels must be read from the
    // canvas.
    SDL_SetRenderTarget(m_renderer, m_canvas);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvas.w), static_cast<int>(kCanvas.h), 32,
                                                       SDL_PIXELFORMAT_RGBA32);
    bool ok = shot && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (ok) ok = IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok) problem = std::string("cannot write the screenshot ") + file + ": " + SDL_GetError();
    if (shot) SDL_FreeSurface(shot);
    SDL_SetRenderTarget(m_renderer, nullptr);
    return ok;
}

} // namespace palisade
