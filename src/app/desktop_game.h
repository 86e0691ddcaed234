#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/bot_style.h"
#include "app/handover_input.h"
#include "platform/backends/headless/scripted_input.h"
#include "platform/backends/sdl/sdl_shell.h"
#include "platform/graphics/letterbox.h"
#include "platform/input/event_input.h"
#include "platform/services/desktop_rewarded_video.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace palisade {

class BotPlayer;
class CampaignPlayer;
class ContentLibrary;
class Engine;
class KeyValueStore;
class ParticleSystem;
class SdlMixerAudio;
class SdlSceneRenderer;
class SdlSystem;
class SdlTextCache;
class SpriteAtlas;

// The game in a window (or, for screenshots, in an offscreen one): SDL for the window,
// drawing, input and sound; the same engine and content as a headless run.
class DesktopGame {
public:
    struct Options {
        bool offscreen = false; // no display needed: screenshots and CI
        bool noAds = false;
        bool bot = false; // the built-in player fights every battle; the person watches
        bool campaign = false; // the built-in player plays the campaign from the menu
        std::function<void(const nlohmann::ordered_json&)> campaignReport; // its line per battle
        std::uint64_t seed = 1;
        std::shared_ptr<const SpriteAtlas> atlas; // packed by the content check; packed here when null
        BotStyle botStyle;
    };
    // Opens the window: SDL, the window itself, its renderer and drawing canvas. Nothing of the
    // game yet; start() brings that. See error().
    explicit DesktopGame(Options options);
    // The window and the game in it at once.
    DesktopGame(const ContentLibrary& content, KeyValueStore& store, Options options);
    // The game in the open window: its art, particles, sound, text and engine, drawing on
    // `content` and saving to `store`, which outlive it. Once only; see error().
    // `atlas` is the one the content check packed; when null, the options' or one packed here.
    void start(const ContentLibrary& content, KeyValueStore& store, std::shared_ptr<const SpriteAtlas> atlas = {});
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Empty when the window, renderer and (once started) the art are ready; else what went wrong.
    const std::string& error() const { return m_error; }

    // The main menu, then `scene` if it is another, with `weapon` (when given) in hand instead
    // of the stored choice.
    void boot(int scene, std::optional<int> weapon = {});
    // Runs the window until the player quits or closes it: frame() over and over.
    void run();
    // One pass of the window: events, the fixed steps real time asks for, one drawing. False once
    // the player has quit. The browser calls it once per display frame.
    bool frame();
    // Simulates `seconds` of game frames with no input, then draws one frame and saves it as PNG.
    bool screenshot(double seconds, const std::string& file, std::string& problem);
    // Shows the game as it stands in the window; a frame that would look the same as the one
    // already shown is neither drawn nor shown again.
    void present();
    Engine& engine() { return *m_engine; }
    SDL_Window* window() const { return m_window; }
    // Full screen and back (F11). Back in a window, the window gets the size it had before.
    void toggleFullscreen();
    // Where the canvas sat in the window in the last frame shown.
    const Letterbox& shownLetterbox() const { return m_shown; }
    // The rewarded-video stand-in, whose card covers the window while a video "plays".
    const DesktopRewardedVideo& ads() const { return *m_ads; }
    // Songs asked for and not yet playing, still being rendered.
    std::size_t songsRendering() const;

private:
    void handle(const SDL_Event& event);
    void letTheBotAct();
    void stepSimulation();
    void drawCanvas();
    const DesktopRewardedVideo* videoToDraw();

    Options m_options;
    std::string m_error;
    std::unique_ptr<SdlSystem> m_sdl;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_canvas = nullptr;
    std::shared_ptr<const SpriteAtlas> m_atlas;
    std::unique_ptr<SdlTextCache> m_text;
    std::unique_ptr<SdlSceneRenderer> m_scene;
    std::unique_ptr<SdlMixerAudio> m_audio;
    std::unique_ptr<ParticleSystem> m_particles;
    EventInput m_input;
    ScriptedInput m_botHands;
    HandoverInput m_handover{m_input, m_botHands};
    std::unique_ptr<BotPlayer> m_bot;
    std::unique_ptr<CampaignPlayer> m_campaign;
    KeyValueStore* m_store = nullptr; // given by start()
    bool m_noticeShown = false;
    bool m_botWanted = false;
    BotStyle m_botStyle;
    std::unique_ptr<DesktopRewardedVideo> m_ads;
    SdlShell m_shell;
    std::unique_ptr<Engine> m_engine;
    std::int64_t m_finger = -1;
    bool m_fullscreen = false;
    // The window's size and place before it went full screen.
    int m_windowedWidth = 0, m_windowedHeight = 0, m_windowedX = 0, m_windowedY = 0;
    Letterbox m_shown;
    double m_lastFrame = -1.0; // real time of the last frame(); negative before the first
    double m_pendingTime = 0.0; // real time not yet simulated
    bool m_windowStale = true; // the window must be drawn again even if the canvas has not changed
    int m_shownWidth = 0, m_shownHeight = 0;
};

// The banner shown while saves fail.
const char* saveNotice(const KeyValueStore& store);

} // namespace palisade
