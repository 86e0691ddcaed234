#include "platform/backends/sdl/sdl_scene_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/backends/sdl/sdl_text_cache.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/canvas_layout.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/graphics/ui.h"
#include "platform/objects/world.h"
#include "platform/services/desktop_rewarded_video.h"

namespace palisade {

namespace {

Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Canvas (origin bottom left) to the target's pixels (origin top left).
float flipY(float canvasY, float height) { return kCanvas.h - canvasY - height; }

SDL_Texture* uploadAtlas(SDL_Renderer* renderer, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Pixel art stays crisp when scaled.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

RgbaImage mirrored(const RgbaImage& image) {
    RgbaImage m = image;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            m.pixels[static_cast<std::size_t>(y * image.width + x)] =
                image.pixels[static_cast<std::size_t>(y * image.width + (image.width - 1 - x))];
    return m;
}

} // namespace

SdlSceneRenderer::SdlSceneRenderer(SDL_Renderer* renderer, const SpriteAtlas& atlas, SdlTextCache& text)
    : m_renderer(renderer), m_atlas(atlas), m_text(text), m_atlasTexture(uploadAtlas(renderer, atlas.image())),
      m_mirroredTexture(uploadAtlas(renderer, mirrored(atlas.image()))) {}

SdlSceneRenderer::~SdlSceneRenderer() {
    if (m_atlasTexture) SDL_DestroyTexture(m_atlasTexture);
    if (m_mirroredTexture) SDL_DestroyTexture(m_mirroredTexture);
}

void SdlSceneRenderer::draw(const World& world, const ParticleSystem* particles, const DesktopRewardedVideo* video) {
    m_drawn = 0;
    SDL_SetRenderDrawColor(m_renderer, 24, 28, 40, 255);
    SDL_RenderClear(m_renderer);
    drawWorld(world, particles);
    drawUi(world);
    if (video && video->cardVisible()) drawVideoCard(*video);
}

void SdlSceneRenderer::tint(SDL_Texture* texture, const Color& color) {
    const unsigned rgba = (unsigned(byte(color.r)) << 24) | (unsigned(byte(color.g)) << 16) |
                          (unsigned(byte(color.b)) << 8) | byte(color.a);
    for (Tint& t : m_tints) {
        if (t.texture != texture) continue;
        if (t.rgba == rgba) return;
        t.rgba = rgba;
        SDL_SetTextureColorMod(texture, byte(color.r), byte(color.g), byte(color.b));
        SDL_SetTextureAlphaMod(texture, byte(color.a));
        return;
    }
    m_tints.push_back({texture, rgba});
    SDL_SetTextureColorMod(texture, byte(color.r), byte(color.g), byte(color.b));
    SDL_SetTextureAlphaMod(texture, byte(color.a));
}

void SdlSceneRenderer::blit(const AtlasSprite& s, float x, float y, float w, float h, const Color& color,
                            float srcFraction) {
    SDL_Rect src{s.x, s.y, std::max(1, static_cast<int>(std::lround(s.w * srcFraction))), s.h};
    SDL_FRect dst{x, y, w * srcFraction, h};
    tint(m_atlasTexture, color);
    SDL_RenderCopyF(m_renderer, m_atlasTexture, &src, &dst);
    ++m_drawn;
}

void SdlSceneRenderer::drawWorld(const World& world, const ParticleSystem* particles) {
    const Camera* camera = world.findObjectOfType<Camera>();
    if (!camera) return;
    m_sprites.clear();
    for (const GameObject* o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (const auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && s->enabled() && !s->sprite.empty())
                m_sprites.emplace_back(o, s);
    }
    std::stable_sort(m_sprites.begin(), m_sprites.end(),
                     [](const auto& a, const auto& b) { return a.second->sortingOrder < b.second->sortingOrder; });
    for (const auto& [object, sprite] : m_sprites) drawSprite(*camera, *object, *sprite);
    if (particles) {
        const float pixelsPerUnit = Camera::kCanvasHeight / (2.0f * camera->orthographicSize);
        for (const ParticleSystem::Particle& p : particles->particles()) {
            const AtlasSprite* s = m_atlas.find(p.sprite);
            if (!s) continue;
            const Vec2 at = camera->worldToScreenPoint({p.position.x, p.position.y, 0.0f});
            const float size = p.size * pixelsPerUnit / SpriteAtlas::kPixelsPerUnit;
            const float w = s->w * size, h = s->h * size;
            SDL_Rect src{s->x, s->y, s->w, s->h};
            SDL_FRect dst{at.x - w * 0.5f, kCanvas.h - at.y - h * 0.5f, w, h};
            tint(m_atlasTexture, p.color);
            if (p.angle == 0.0f) SDL_RenderCopyF(m_renderer, m_atlasTexture, &src, &dst);
            else SDL_RenderCopyExF(m_renderer, m_atlasTexture, &src, &dst, -p.angle, nullptr, SDL_FLIP_NONE);
            ++m_drawn;
        }
    }
}

void SdlSceneRenderer::drawSprite(const Camera& camera, const GameObject& object, const SpriteRenderer& sprite) {
    const AtlasSprite* s = m_atlas.find(sprite.sprite.name);
    if (!s) return;
    const Vec3 scale = object.lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    const float pixelsPerUnit = Camera::kCanvasHeight / (2.0f * camera.orthographicSize);
    const float f = pixelsPerUnit / SpriteAtlas::kPixelsPerUnit;
    const float sx = std::fabs(scale.x) * f, sy = std::fabs(scale.y) * f;
    const bool flipX = scale.x < 0.0f, flipY = scale.y < 0.0f;
    const float pivotX = flipX ? s->w - s->pivotX : s->pivotX;
    const float pivotFromBottom = flipY ? s->h - s->pivotY : s->pivotY;
    const Vec2 at = camera.worldToScreenPoint(object.position());
    SDL_FPoint centre{pivotX * sx, (s->h - pivotFromBottom) * sy};
    SDL_FRect dst{at.x - centre.x, (kCanvas.h - at.y) - centre.y, s->w * sx, s->h * sy};
    const float angle = -object.rotation();
    // Plain copies where possible: rotated or upside-down ones take the slow path.
    const bool plain = angle == 0.0f && !flipY;
    SDL_Texture* texture = plain && flipX ? m_mirroredTexture : m_atlasTexture;
    SDL_Rect src{plain && flipX ? m_atlas.image().width - s->x - s->w : s->x, s->y, s->w, s->h};
    tint(texture, sprite.color);
    if (plain) {
        SDL_RenderCopyF(m_renderer, texture, &src, &dst);
    } else {
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(m_renderer, texture, &src, &dst, angle, &centre, static_cast<SDL_RendererFlip>(flip));
    }
    ++m_drawn;
}

void SdlSceneRenderer::drawUi(const World& world) {
    collectUiDrawOrder(world, m_ui);
    for (const GameObject* o : m_ui) drawUiObject(*o);
}

void SdlSceneRenderer::drawUiObject(const GameObject& o) {
    const CanvasRect r = canvasRectOf(o);
    const float top = flipY(r.y, r.h);
    if (const Image* image = o.getComponent<Image>(); image && image->enabled()) {
        const Button* button = o.getComponent<Button>();
        const SpriteName& name =
            button && button->isPressed() && !button->pressedSprite.empty() ? button->pressedSprite : image->sprite;
        if (const AtlasSprite* s = name.empty() ? nullptr : m_atlas.find(name.name)) {
            blit(*s, r.x, top, r.w, r.h, image->color, image->fillAmount());
        } else if (name.empty()) {
            SDL_SetRenderDrawColor(m_renderer, byte(image->color.r), byte(image->color.g), byte(image->color.b),
                                   byte(image->color.a));
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            SDL_FRect box{r.x, top, r.w * image->fillAmount(), r.h};
            SDL_RenderFillRectF(m_renderer, &box);
        }
    }
    if (const Text* text = o.getComponent<Text>(); text && text->enabled())
        drawText(text->text.c_str(), text->fontSize, r.x, top, r.w, r.h, text->color);
}

void SdlSceneRenderer::drawText(const char* text, int size, float x, float y, float w, float h, const Color& color) {
    int tw = 0, th = 0;
    SDL_Texture* t = m_text.get(text, size, &tw, &th);
    if (!t) return;
    tint(t, color);
    SDL_FRect dst{x + (w - tw) * 0.5f, y + (h - th) * 0.5f, static_cast<float>(tw), static_cast<float>(th)};
    SDL_RenderCopyF(m_renderer, t, nullptr, &dst);
}

void SdlSceneRenderer::drawNotice(const char* text) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, 120, 20, 16, 230);
    SDL_FRect band{0, 0, kCanvas.w, 44};
    SDL_RenderFillRectF(m_renderer, &band);
    drawText(text, 24, 0, 0, kCanvas.w, 44, Color{1.0f, 0.95f, 0.85f, 1.0f});
}

void SdlSceneRenderer::drawVideoCard(const DesktopRewardedVideo& video) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, 12, 14, 22, 245);
    SDL_FRect all{0, 0, kCanvas.w, kCanvas.h};
    SDL_RenderFillRectF(m_renderer, &all);
    const Color gold{0.95f, 0.80f, 0.35f, 1.0f}, white{0.92f, 0.92f, 0.88f, 1.0f};
    drawText("WAR MODE", 96, 0, 170, kCanvas.w, 120, gold);
    drawText("The drums never stop. Hold the fence against an endless army.", 30, 0, 320, kCanvas.w, 50, white);
    drawText("Win mission 8 to open it from the main menu.", 30, 0, 370, kCanvas.w, 50, white);
    const float left = static_cast<float>(video.cardRemaining());
    SDL_SetRenderDrawColor(m_renderer, 240, 200, 90, 255);
    SDL_FRect bar{340, 520, 600 * left, 12};
    SDL_RenderFillRectF(m_renderer, &bar);
    drawText("Your reward is doubled.", 26, 0, 560, kCanvas.w, 40, gold);
}

} // namespace palisade
