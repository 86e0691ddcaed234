#pragma once

#include <vector>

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
// video card on top when one is showing.
class SdlSceneRenderer {
public:
    SdlSceneRenderer(SDL_Renderer* renderer, const SpriteAtlas& atlas, SdlTextCache& text);
    ~SdlSceneRenderer();
    SdlSceneRenderer(const SdlSceneRenderer&) = delete;
    SdlSceneRenderer& operator=(const SdlSceneRenderer&) = delete;

    bool ok() const { return m_atlasTexture != nullptr; }
    void draw(const World& world, const ParticleSystem* particles, const DesktopRewardedVideo* video);
    // A one-line banner across the top of the canvas, over everything else.
    void drawNotice(const char* text);
    // Sprites drawn in the last frame, for tests and the benchmark.
    int spritesDrawn() const { return m_drawn; }

private:
    void drawWorld(const World& world, const ParticleSystem* particles);
    void drawSprite(const Camera& camera, const GameObject& object, const SpriteRenderer& sprite);
    void drawUi(const World& world);
    void drawUiObject(const GameObject& object);
    void drawVideoCard(const DesktopRewardedVideo& video);
    void drawText(const char* text, int size, float x, float y, float w, float h, const Color& color);
    void blit(const AtlasSprite& s, float x, float y, float w, float h, const Color& tint, float srcFraction = 1.0f);
    // Sets a texture's tint only when it changes: the software renderer rebuilds its blitter
    // on every change, which would cost more than the drawing itself.
    void tint(SDL_Texture* texture, const Color& color);

    SDL_Renderer* m_renderer;
    const SpriteAtlas& m_atlas;
    SdlTextCache& m_text;
    SDL_Texture* m_atlasTexture = nullptr;
    // The atlas mirrored left to right: a mirrored sprite is a plain copy from it, which the
    // software renderer draws many times faster than a flipped copy.
    SDL_Texture* m_mirroredTexture = nullptr;
    std::vector<std::pair<const GameObject*, const SpriteRenderer*>> m_sprites;
    std::vector<GameObject*> m_ui;
    int m_drawn = 0;
    struct Tint {
        SDL_Texture* texture;
        unsigned rgba;
    };
    std::vector<Tint> m_tints;
};

} // namespace palisade
