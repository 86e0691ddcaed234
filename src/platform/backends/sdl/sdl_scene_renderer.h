#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace palisade {

class Camera;
class DesktopRewardedVideo;
class GameObject;
class ParticleSystem;
class SdlTextCache;
class SpriteAtlas;
class SpriteRenderer;
class World;
struct AtlasSprite;
struct Color;

// Draws one frame of a world onto the 1280x720 canvas target: the sprites through the main
// camera (lowest sorting order first), the particles, the UI in hierarchy order, and the
// video card on top when one is showing. A frame is first listed as drawing commands, so a
// frame that would draw exactly what the last one drew can be left out.
class SdlSceneRenderer {
public:
    // A line of text as the last frame drew it, in canvas pixels (origin top left, as drawn):
    // the box its letters and their outline cover.
    struct DrawnText {
        const GameObject* object = nullptr; // the label's; null for the renderer's own lines
        std::string text;
        int size = 0;
        float x = 0, y = 0, w = 0, h = 0;
    };

    SdlSceneRenderer(SDL_Renderer* renderer, const SpriteAtlas& atlas, SdlTextCache& text);
    ~SdlSceneRenderer();
    SdlSceneRenderer(const SdlSceneRenderer&) = delete;
    SdlSceneRenderer& operator=(const SdlSceneRenderer&) = delete;

    bool ok() const { return m_atlasTexture != nullptr; }
    void draw(const World& world, const ParticleSystem* particles, const DesktopRewardedVideo* video);
    // A one-line banner across the top of the canvas, over everything else.
    void drawNotice(const char* text);
    // Draws only when the frame differs from the last one drawn; false when the target was
    // left as it was. A still screen (the title, a paused battle) then costs no drawing.
    bool drawIfChanged(const World& world, const ParticleSystem* particles, const DesktopRewardedVideo* video);
    // Sprites drawn in the last frame, for tests and the benchmark.
    int spritesDrawn() const { return m_drawn; }
    // Drawing calls of the last frame left out because an opaque layer over the whole canvas
    // hid them.
    std::size_t hiddenCalls() const { return m_hidden; }
    // With `keep`, every frame from then on keeps the lines of text it draws, for textsDrawn().
    void keepTexts(bool keep) { m_keepTexts = keep; }
    const std::vector<DrawnText>& textsDrawn() const { return m_texts; }

private:
    // One drawing call, kept as plain values so that two frames compare field by field.
    // A line of text is listed by its words and box and rasterised only if it shows: most of
    // the menu's labels lie under the title until it goes.
    struct Command {
        enum class Kind { Copy, CopyRotated, Fill, Text } kind = Kind::Copy;
        SDL_Texture* texture = nullptr;
        std::size_t textKey = 0; // a label's text and size, in case the cache reuses a texture
        const char* text = nullptr; // a Text's words, good only while its frame is listed and run
        int textSize = 0;
        bool outlined = false;
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
        float x = 0, y = 0, w = 0, h = 0;
        float angle = 0, centreX = 0, centreY = 0;
        int flip = 0;
        unsigned rgba = 0;
        bool operator==(const Command&) const = default;
    };
    void list(const World& world, const ParticleSystem* particles, const DesktopRewardedVideo* video);
    void run();
    std::size_t firstVisible() const;
    void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, const Color& color);
    void fill(const SDL_FRect& box, unsigned rgba);
    void runText(const Command& c);
    void drawWorld(const World& world, const ParticleSystem* particles);
    void drawSprite(const Camera& camera, const GameObject& object, const SpriteRenderer& sprite);
    SDL_Texture* mirroredTexture();
    void drawUi(const World& world);
    void drawUiObject(const GameObject& object);
    void drawVideoCard(const DesktopRewardedVideo& video);
    void drawText(const char* text, int size, float x, float y, float w, float h, const Color& color,
                  const GameObject* owner = nullptr);
    void blit(const AtlasSprite& s, float x, float y, float w, float h, const Color& tint, float srcFraction = 1.0f);
    // Sets a texture's tint only when it changes: the software renderer rebuilds its blitter
    // on every change, which would cost more than the drawing itself.
    void tint(SDL_Texture* texture, unsigned rgba);

    SDL_Renderer* m_renderer;
    const SpriteAtlas& m_atlas;
    SdlTextCache& m_text;
    SDL_Texture* m_atlasTexture = nullptr;
    // The atlas mirrored left to right: a mirrored sprite is a plain copy from it, which the
    // software renderer draws many times faster than a flipped copy. Made on first use.
    SDL_Texture* m_mirroredTexture = nullptr;
    std::vector<std::pair<const GameObject*, const SpriteRenderer*>> m_sprites;
    std::vector<GameObject*> m_ui;
    std::vector<Command> m_commands, m_lastDrawn;
    bool m_drewOnce = false;
    int m_drawn = 0;
    std::size_t m_hidden = 0;
    bool m_keepTexts = false;
    std::vector<DrawnText> m_texts;
    struct Tint {
        SDL_Texture* texture;
        unsigned rgba;
    };
    std::vector<Tint> m_tints;
};

} // namespace palisade
