/*
 * Turns a world into a flat list of drawing commands and replays that list through SDL. Both
 * draw() and drawIfChanged() call list(), where the world, the UI and the video card append to
 * m_commands in painting order, so later entries cover earlier ones. run() then skips what an
 * opaque layer hides, issues the SDL calls and swaps the list into m_lastDrawn, which the next
 * drawIfChanged() compares against. drawNotice() stands apart: it paints at once and belongs after
 * the frame's run().
 */
#include "platform/backends/sdl/sdl_scene_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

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

// Clamping comes first because converting an out-of-range float to Uint8 is undefined. The added
// half rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes 255.5, cut to 255.
Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Red sits in the top byte and alpha in the lowest, so opaque red packs to 0xFF0000FF. The shifts
// 24, 16, 8 and 0 passed to channel() must match this order.
unsigned packed(const Color& c) {
    return (unsigned(byte(c.r)) << 24) | (unsigned(byte(c.g)) << 16) | (unsigned(byte(c.b)) << 8) | byte(c.a);
}

Uint8 channel(unsigned rgba, int shift) { return static_cast<Uint8>((rgba >> shift) & 0xFFu); }

// Canvas (origin bottom left) to the target's pixels (origin top left).
float flipY(float canvasY, float height) { return kCanvas.h - canvasY - height; }

// Returns null for an empty image or when SDL cannot create the texture; for the main atlas that
// is what ok() reports. The caller owns the result.
SDL_Texture* uploadAtlas(SDL_Renderer* renderer, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) return nullptr;
    // The last argument is the length of a row in bytes: four per pixel, with no padding between
    // rows.
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Pixel art stays crisp when scaled.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

// Reverses every row of the whole atlas rather than each sprite in place, so a sprite's column
// changes too; drawSprite() works out the new one.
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
    : m_renderer(renderer), m_atlas(atlas), m_text(text), m_atlasTexture(uploadAtlas(renderer, atlas.image())) {}

// SDL frees a renderer's textures along with it, so this object must be destroyed while its
// SDL_Renderer still exists.
SdlSceneRenderer::~SdlSceneRenderer() {
    if (m_atlasTexture) SDL_DestroyTexture(m_atlasTexture);
    if (m_mirroredTexture) SDL_DestroyTexture(m_mirroredTexture);
}

void SdlSceneRenderer::draw(const World& world, const ParticleSystem* particles, const DesktopRewardedVideo* video) {
    list(world, particles, video);
    run();
}

bool SdlSceneRenderer::drawIfChanged(const World& world, const ParticleSystem* particles,
                                     const DesktopRewardedVideo* video) {
    list(world, particles, video);
    // Without m_drewOnce, a first frame with no commands would equal the empty m_lastDrawn and the
    // target would never be cleared. Labels compare by pointer and textKey, not letter by letter.
    if (m_drewOnce && m_commands == m_lastDrawn) return false;
    run();
    return true;
}

// Clears the previous frame's results first, so spritesDrawn() and textsDrawn() describe the
// latest listing, even when drawIfChanged() then finds nothing to draw.
void SdlSceneRenderer::list(const World& world, const ParticleSystem* particles, const DesktopRewardedVideo* video) {
    m_drawn = 0;
    m_commands.clear();
    m_texts.clear();
    drawWorld(world, particles);
    drawUi(world);
    if (video && video->cardVisible()) drawVideoCard(*video);
}

// The last call that paints the whole target with an opaque colour: nothing before it shows.
// In software every hidden pixel still costs its blend, and the title hides the whole menu.
std::size_t SdlSceneRenderer::firstVisible() const {
    int w = 0, h = 0;
    // With the target's size unknown no layer can be shown to cover it, so 0 is returned and
    // everything is drawn.
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0) return 0;
    // The test happens before the decrement, so the unsigned index runs from size - 1 down to 0
    // and an empty list never enters the loop.
    for (std::size_t i = m_commands.size(); i-- > 0;) {
        const Command& c = m_commands[i];
        // Only fills qualify: a sprite copy can have transparent pixels even when its tint has
        // full alpha.
        const bool opaque = c.kind == Command::Kind::Fill && channel(c.rgba, 0) == 255;
        if (opaque && c.x <= 0 && c.y <= 0 && c.x + c.w >= static_cast<float>(w) && c.y + c.h >= static_cast<float>(h))
            return i;
    }
    return 0;
}

void SdlSceneRenderer::run() {
    SDL_SetRenderDrawColor(m_renderer, 24, 28, 40, 255);
    SDL_RenderClear(m_renderer);
    m_hidden = firstVisible();
    // Labels under the covering layer are handed to prepareLater() rather than fetched with get(),
    // so they are not needed as textures in this frame.
    for (std::size_t i = 0; i < m_hidden; ++i)
        if (m_commands[i].kind == Command::Kind::Text)
            m_text.prepareLater(m_commands[i].text, m_commands[i].textSize, m_commands[i].outlined);
    for (std::size_t i = m_hidden; i < m_commands.size(); ++i) {
        const Command& c = m_commands[i];
        if (c.kind == Command::Kind::Text) {
            runText(c);
            continue;
        }
        if (c.kind == Command::Kind::Fill) {
            SDL_SetRenderDrawColor(m_renderer, channel(c.rgba, 24), channel(c.rgba, 16), channel(c.rgba, 8),
                                   channel(c.rgba, 0));
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            const SDL_FRect box{c.x, c.y, c.w, c.h};
            SDL_RenderFillRectF(m_renderer, &box);
            continue;
        }
        // Colour and alpha modulation belong to the texture, not to the copy call, so they must be
        // set before each copy: sprites of different colours share the one atlas texture.
        tint(c.texture, c.rgba);
        const SDL_Rect src{c.srcX, c.srcY, c.srcW, c.srcH};
        const SDL_FRect dst{c.x, c.y, c.w, c.h};
        if (c.kind == Command::Kind::Copy) {
            SDL_RenderCopyF(m_renderer, c.texture, &src, &dst);
        } else {
            const SDL_FPoint centre{c.centreX, c.centreY};
            SDL_RenderCopyExF(m_renderer, c.texture, &src, &dst, c.angle, &centre,
                              static_cast<SDL_RendererFlip>(c.flip));
        }
    }
    // Swapping reuses both vectors' storage. Afterwards m_commands holds the older frame until
    // list() clears it, so nothing should read it as the current one.
    m_lastDrawn.swap(m_commands);
    m_drewOnce = true;
}

// A label centred in its box, as drawText() would have placed it.
void SdlSceneRenderer::runText(const Command& c) {
    int tw = 0, th = 0;
    SDL_Texture* t = m_text.get(c.text, c.textSize, c.outlined, &tw, &th);
    if (!t) return;
    tint(t, c.rgba);
    // Half the spare room goes on each side: a 200-pixel line in a 1280-pixel box at x 0 starts at
    // 540. A line wider than its box gets a negative offset and overhangs both sides equally.
    const SDL_FRect dst{c.x + (c.w - static_cast<float>(tw)) * 0.5f, c.y + (c.h - static_cast<float>(th)) * 0.5f,
                        static_cast<float>(tw), static_cast<float>(th)};
    SDL_RenderCopyF(m_renderer, t, nullptr, &dst);
}

// Appends a plain Copy; src must not be null. Callers that need rotation or a textKey change
// m_commands.back() straight afterwards, so the push has to stay the last step here.
void SdlSceneRenderer::copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, const Color& color) {
    Command c;
    c.texture = texture;
    c.srcX = src->x;
    c.srcY = src->y;
    c.srcW = src->w;
    c.srcH = src->h;
    c.x = dst.x;
    c.y = dst.y;
    c.w = dst.w;
    c.h = dst.h;
    c.rgba = packed(color);
    m_commands.push_back(c);
}

void SdlSceneRenderer::fill(const SDL_FRect& box, unsigned rgba) {
    Command c;
    c.kind = Command::Kind::Fill;
    c.x = box.x;
    c.y = box.y;
    c.w = box.w;
    c.h = box.h;
    c.rgba = rgba;
    m_commands.push_back(c);
}

// m_tints remembers the last colour set here for each texture, found by a linear search. Equal
// colours return without touching SDL.
void SdlSceneRenderer::tint(SDL_Texture* texture, unsigned rgba) {
    for (Tint& t : m_tints) {
        if (t.texture != texture) continue;
        if (t.rgba == rgba) return;
        t.rgba = rgba;
        SDL_SetTextureColorMod(texture, channel(rgba, 24), channel(rgba, 16), channel(rgba, 8));
        SDL_SetTextureAlphaMod(texture, channel(rgba, 0));
        return;
    }
    // A texture met for the first time has no recorded colour to compare with, so both modulations
    // are set.
    m_tints.push_back({texture, rgba});
    SDL_SetTextureColorMod(texture, channel(rgba, 24), channel(rgba, 16), channel(rgba, 8));
    SDL_SetTextureAlphaMod(texture, channel(rgba, 0));
}

void SdlSceneRenderer::blit(const AtlasSprite& s, float x, float y, float w, float h, const Color& color,
                            float srcFraction) {
    // Source and destination are cut by the same fraction, so a partly filled image is cropped
    // from the right, not squeezed: at 0.25 a 40-pixel sprite in a 200-pixel box shows its left 10
    // pixels across 50. The source keeps at least one pixel.
    SDL_Rect src{s.x, s.y, std::max(1, static_cast<int>(std::lround(s.w * srcFraction))), s.h};
    SDL_FRect dst{x, y, w * srcFraction, h};
    copy(m_atlasTexture, &src, dst, color);
    ++m_drawn;
}

void SdlSceneRenderer::drawWorld(const World& world, const ParticleSystem* particles) {
    const Camera* camera = world.findObjectOfType<Camera>();
    // Without a camera there is no mapping to the canvas, so sprites and particles are both left
    // out; the UI is still listed.
    if (!camera) return;
    m_sprites.clear();
    for (const GameObject* o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (const auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && s->enabled() && !s->sprite.empty())
                m_sprites.emplace_back(o, s);
    }
    // A stable sort keeps sprites of equal sortingOrder in the order the world lists them, so
    // overlapping ones do not swap places between frames.
    std::stable_sort(m_sprites.begin(), m_sprites.end(),
                     [](const auto& a, const auto& b) { return a.second->sortingOrder < b.second->sortingOrder; });
    for (const auto& [object, sprite] : m_sprites) drawSprite(*camera, *object, *sprite);
    if (particles) {
        // orthographicSize is half the visible height in world units: on a canvas 720 high, a size
        // of 5 gives 720 / 10 = 72 pixels per unit.
        const float pixelsPerUnit = Camera::kCanvasHeight / (2.0f * camera->orthographicSize);
        for (const ParticleSystem::Particle& p : particles->particles()) {
            const AtlasSprite* s = m_atlas.find(p.sprite);
            if (!s) continue;
            const Vec2 at = camera->worldToScreenPoint({p.position.x, p.position.y, 0.0f});
            const float size = p.size * pixelsPerUnit / SpriteAtlas::kPixelsPerUnit;
            const float w = s->w * size, h = s->h * size;
            SDL_Rect src{s->x, s->y, s->w, s->h};
            // Screen points count up from the bottom while SDL counts down from the top, hence the
            // subtraction; the half sizes centre the particle on its position.
            SDL_FRect dst{at.x - w * 0.5f, kCanvas.h - at.y - h * 0.5f, w, h};
            copy(m_atlasTexture, &src, dst, p.color);
            if (p.angle != 0.0f) {
                Command& turned = m_commands.back();
                turned.kind = Command::Kind::CopyRotated;
                // SDL turns clockwise for positive angles, so the sign is reversed. The turning
                // centre is measured from the destination's own top left corner.
                turned.angle = -p.angle;
                turned.centreX = w * 0.5f;
                turned.centreY = h * 0.5f;
            }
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
    // The pivot must stay on the same part of the picture once it is mirrored: 10 pixels from the
    // left of a 40-pixel sprite becomes 30.
    const float pivotX = flipX ? s->w - s->pivotX : s->pivotX;
    const float pivotFromBottom = flipY ? s->h - s->pivotY : s->pivotY;
    const Vec2 at = camera.worldToScreenPoint(object.position());
    // The pivot's height is measured from the bottom but SDL needs it from the top. This offset
    // both places the sprite, by putting the pivot on the object's position, and serves as the
    // centre of rotation.
    SDL_FPoint centre{pivotX * sx, (s->h - pivotFromBottom) * sy};
    SDL_FRect dst{at.x - centre.x, (kCanvas.h - at.y) - centre.y, s->w * sx, s->h * sy};
    const float angle = -object.rotation();
    // Plain copies where possible: rotated or upside-down ones take the slow path.
    const bool plain = angle == 0.0f && !flipY;
    SDL_Texture* texture = plain && flipX ? mirroredTexture() : m_atlasTexture;
    // In the mirrored atlas a sprite's right edge becomes its left one: in an atlas 256 wide, a
    // 32-pixel sprite at x 16 is found at 256 - 16 - 32 = 208.
    SDL_Rect src{plain && flipX ? m_atlas.image().width - s->x - s->w : s->x, s->y, s->w, s->h};
    copy(texture, &src, dst, sprite.color);
    if (!plain) {
        Command& turned = m_commands.back();
        turned.kind = Command::Kind::CopyRotated;
        turned.angle = angle;
        turned.centreX = centre.x;
        turned.centreY = centre.y;
        // Rotated or upside-down sprites are copied from the unmirrored atlas, so a left-right
        // flip has to be asked for here as well.
        turned.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    }
    ++m_drawn;
}

// Made when a sprite first faces left: the menu has none, and its first frame comes sooner.
SDL_Texture* SdlSceneRenderer::mirroredTexture() {
    if (!m_mirroredTexture) m_mirroredTexture = uploadAtlas(m_renderer, mirrored(m_atlas.image()));
    return m_mirroredTexture;
}

void SdlSceneRenderer::drawUi(const World& world) {
    collectUiDrawOrder(world, m_ui);
    for (const GameObject* o : m_ui) drawUiObject(*o);
}

// The image is listed before the text, so a label on the same object lies over its own background.
void SdlSceneRenderer::drawUiObject(const GameObject& o) {
    const CanvasRect r = canvasRectOf(o);
    const float top = flipY(r.y, r.h);
    if (const Image* image = o.getComponent<Image>(); image && image->enabled()) {
        const Button* button = o.getComponent<Button>();
        const SpriteName& name =
            button && button->isPressed() && !button->pressedSprite.empty() ? button->pressedSprite : image->sprite;
        // A named sprite is drawn if the atlas has it, and no name at all means a plain rectangle
        // in the image's colour. A name the atlas lacks draws nothing.
        if (const AtlasSprite* s = name.empty() ? nullptr : m_atlas.find(name.name)) {
            blit(*s, r.x, top, r.w, r.h, image->color, image->fillAmount());
        } else if (name.empty()) {
            fill(SDL_FRect{r.x, top, r.w * image->fillAmount(), r.h}, packed(image->color));
        }
    }
    if (const Text* text = o.getComponent<Text>(); text && text->enabled())
        drawText(text->text.c_str(), text->fontSize, r.x, top, r.w, r.h, text->color, &o);
}

void SdlSceneRenderer::drawText(const char* text, int size, float x, float y, float w, float h, const Color& color,
                                const GameObject* owner) {
    if (*text == '\0') return;
    // Light letters get a dark outline against the battlefield; dark ones sit on light sheets.
    const bool outlined = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b > 0.45f;
    // Folds words, size and outline into one number, so a label whose text changes in the same
    // buffer still makes the frame differ.
    const std::size_t key =
        std::hash<std::string_view>{}(text) ^ static_cast<std::size_t>(size) ^ (outlined ? 0x40000000u : 0u);
    if (!m_keepTexts) {
        Command c;
        c.kind = Command::Kind::Text;
        // Only the pointer is stored, so the words must stay alive and unmoved until run() has
        // drawn them.
        c.text = text;
        c.textSize = size;
        c.outlined = outlined;
        c.textKey = key;
        c.x = x;
        c.y = y;
        c.w = w;
        c.h = h;
        c.rgba = packed(color);
        m_commands.push_back(c);
        return;
    }
    // Where each line lands is wanted now, so the line is rasterised now.
    int tw = 0, th = 0;
    SDL_Rect ink{};
    SDL_Texture* t = m_text.get(text, size, outlined, &tw, &th, &ink);
    if (!t) return;
    // The recorded box is that of the visible letters, not of the whole texture: the centred
    // position plus the ink's offset inside it.
    m_texts.push_back({owner, text, size, x + (w - tw) * 0.5f + ink.x, y + (h - th) * 0.5f + ink.y,
                       static_cast<float>(ink.w), static_cast<float>(ink.h)});
    const SDL_Rect src{0, 0, tw, th};
    copy(t, &src, SDL_FRect{x + (w - tw) * 0.5f, y + (h - th) * 0.5f, static_cast<float>(tw), static_cast<float>(th)},
         color);
    // Set after copy(), which knows nothing of the words; otherwise two labels sharing a texture
    // address could compare as equal.
    m_commands.back().textKey = key;
}

// Drawn straight onto the target, after the frame's own commands: below the HUD's top row, so
// the counters stay readable.
void SdlSceneRenderer::drawNotice(const char* text) {
    // The band covers rows 128 to 172. It never enters m_commands, so drawIfChanged() takes no
    // account of it.
    constexpr float kTop = 128.0f, kHeight = 44.0f;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, 120, 20, 16, 230);
    const SDL_FRect band{0, kTop, kCanvas.w, kHeight};
    SDL_RenderFillRectF(m_renderer, &band);
    int tw = 0, th = 0;
    SDL_Rect ink{};
    SDL_Texture* t = m_text.get(text, 24, true, &tw, &th, &ink);
    // When the words give no texture, the band painted above stays without them.
    if (!t) return;
    SDL_SetTextureColorMod(t, 255, 242, 217);
    const SDL_FRect at{(kCanvas.w - tw) * 0.5f, kTop + (kHeight - th) * 0.5f, static_cast<float>(tw),
                       static_cast<float>(th)};
    if (m_keepTexts)
        m_texts.push_back(
            {nullptr, text, 24, at.x + ink.x, at.y + ink.y, static_cast<float>(ink.w), static_cast<float>(ink.h)});
    SDL_RenderCopyF(m_renderer, t, nullptr, &at);
}

void SdlSceneRenderer::drawVideoCard(const DesktopRewardedVideo& video) {
    // Full alpha over the whole canvas is what lets firstVisible() start here and skip the world
    // and UI beneath; a translucent backdrop would bring all of them back.
    fill(SDL_FRect{0, 0, kCanvas.w, kCanvas.h}, packed(Color{12 / 255.0f, 14 / 255.0f, 22 / 255.0f, 1.0f}));
    const Color gold{0.95f, 0.80f, 0.35f, 1.0f}, white{0.92f, 0.92f, 0.88f, 1.0f};
    drawText("WAR MODE", 96, 0, 170, kCanvas.w, 120, gold);
    drawText("The drums never stop. Hold the fence against an endless army.", 30, 0, 320, kCanvas.w, 50, white);
    drawText(video.invitation().c_str(), 30, 0, 370, kCanvas.w, 50, white);
    const float left = static_cast<float>(video.cardRemaining());
    // The remaining share scales the width, so at 0.5 the bar is 300 pixels long. Its left end
    // stays at 340, which centres the full 600 on a canvas 1280 wide.
    fill(SDL_FRect{340, 520, 600 * left, 12}, packed(Color{240 / 255.0f, 200 / 255.0f, 90 / 255.0f, 1.0f}));
    drawText("Your reward is doubled.", 26, 0, 560, kCanvas.w, 40, gold);
}

} // namespace palisade
