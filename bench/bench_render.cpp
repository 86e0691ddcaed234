// A battle-like frame (500 sprites, 50 particles, the HUD) drawn by our renderer, side by side
// with a bare SDL loop that draws the same textured rectangles from the same atlas texture.
// Both draw into the same 1280x720 target with the same renderer; each frame is flushed.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backends/headless/recording_audio.h"
#include "platform/backends/headless/recording_shell.h"
#include "platform/backends/headless/scripted_input.h"
#include "platform/backends/headless/scripted_rewarded_video.h"
#include "platform/backends/sdl/sdl_scene_renderer.h"
#include "platform/backends/sdl/sdl_system.h"
#include "platform/backends/sdl/sdl_text_cache.h"
#include "platform/content/content_library.h"
#include "platform/engine.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/canvas_layout.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/graphics/ui.h"
#include "platform/store/memory_store.h"
#include "shipped_content.h"

using namespace palisade;

namespace {

constexpr int kSprites = 500;
constexpr int kParticles = 50;
// Not constexpr, as the third argument can replace it. Both timed loops run this many frames, and
// it must be at least 1 because median reads an element.
int kFrames = 300;

// One ready-made draw call: src in texture pixels, dst in target pixels with y growing downwards.
// Working these out beforehand leaves the timed bare loop with no lookups or arithmetic of its
// own.
struct Quad {
    SDL_Rect src;
    SDL_FRect dst;
    float angle;
    SDL_RendererFlip flip;
    SDL_Texture* texture = nullptr; // null: the atlas; else a rendered label
};

// Takes a copy, so sorting leaves the caller's samples in order. With an even count it returns the
// upper of the two middle values: 300 samples give index 150. The vector must not be empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The rectangles our renderer draws for the world's sprites, worked out once: placed by the
// sprite's pivot, sized by the object's scale, mirrored by a negative one.
std::vector<Quad> quadsOf(const World& world, const SpriteAtlas& atlas, SDL_Texture* mirroredAtlas) {
    std::vector<Quad> quads;
    const Camera* camera = world.findObjectOfType<Camera>();
    // Target pixels per atlas pixel at scale 1: canvas height over the visible world height, then
    // divided by the atlas pixels in one world unit. A canvas 720 high, an orthographic size of 5
    // and 100 pixels per unit would give 0.72.
    const float f = Camera::kCanvasHeight / (2.0f * camera->orthographicSize) / SpriteAtlas::kPixelsPerUnit;
    for (const GameObject* o : world.objects()) {
        const SpriteRenderer* r = o->activeInHierarchy() ? o->getComponent<SpriteRenderer>() : nullptr;
        const AtlasSprite* s = r ? atlas.find(r->sprite.name) : nullptr;
        // Inactive objects, objects without a sprite renderer and names the atlas lacks all end up
        // here as null.
        if (!s) continue;
        const Vec3 scale = o->lossyScale();
        if (scale.x == 0.0f || scale.y == 0.0f) continue;
        const float sx = std::fabs(scale.x) * f, sy = std::fabs(scale.y) * f;
        const bool flipX = scale.x < 0.0f, flipY = scale.y < 0.0f;
        // Mirroring moves the pivot to the other side: a sprite 20 wide with its pivot at 5 has it
        // at 15 once flipped.
        const float pivotX = flipX ? s->w - s->pivotX : s->pivotX;
        const float pivotFromBottom = flipY ? s->h - s->pivotY : s->pivotY;
        const Vec2 at = camera->worldToScreenPoint(o->position());
        // Screen points count y up from the bottom, SDL counts down from the top. With a canvas
        // 720 high, at.y 100, a sprite 40 high, its pivot 10 from the bottom and sy 1, the top
        // edge is 720 - 100 - 30 = 590 and the pivot lands on 620.
        const SDL_FRect dst{at.x - pivotX * sx, kCanvas.h - at.y - (s->h - pivotFromBottom) * sy, s->w * sx, s->h * sy};
        // SDL turns clockwise for positive angles, hence the sign. An unturned object may give
        // -0.0f, which still equals 0.0f in the test below.
        const float angle = -o->rotation();
        // An upright sprite mirrored only left to right is cut from the mirrored atlas, so it
        // needs no flip when drawn. In an atlas 1024 wide, a sprite at x 100 and 20 wide starts at
        // 1024 - 100 - 20 = 904 there.
        if (angle == 0.0f && !flipY && flipX) {
            quads.push_back(
                {{atlas.image().width - s->x - s->w, s->y, s->w, s->h}, dst, 0.0f, SDL_FLIP_NONE, mirroredAtlas});
        } else {
            const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
            quads.push_back({{s->x, s->y, s->w, s->h}, dst, angle, static_cast<SDL_RendererFlip>(flip)});
        }
    }
    return quads;
}

// An image as a texture the way a renderer keeps its atlas: blended, nearest-pixel scaled.
SDL_Texture* atlasTexture(SDL_Renderer* renderer, const RgbaImage& image) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

// The atlas turned left to right, as a renderer keeps it for sprites that face the other way.
SDL_Texture* mirroredTexture(SDL_Renderer* renderer, const RgbaImage& image) {
    RgbaImage m = image;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            m.pixels[static_cast<std::size_t>(y * image.width + x)] =
                image.pixels[static_cast<std::size_t>(y * image.width + (image.width - 1 - x))];
    return atlasTexture(renderer, m);
}

// The battle's crowd: kSprites soldiers in ten ranks across the field.
void addCrowd(World& world) {
    const char* sprites[] = {"bluecoat_walk_0", "bluecoat_attack_1", "redcoat_walk_2", "redcoat_attack_3"};
    for (int i = 0; i < kSprites; ++i) {
        GameObject& o = world.createObject("unit");
        o.setPosition(
            {-9.0f + 18.0f * static_cast<float>(i % 50) / 50.0f, -2.5f + 0.3f * static_cast<float>(i / 50), 0});
        o.addComponent<SpriteRenderer>().sprite = SpriteName{sprites[i % 4]};
    }
}

// The particles' and the HUD's pictures after the world's, as our renderer draws them. UI
// pictures and labels interleave in hierarchy order, as a label must lie on its button.
// Returns how many labels there were.
int addParticlesAndHud(std::vector<Quad>& quads, const World& world, const ParticleSystem& particles,
                       const SpriteAtlas& atlas, SdlTextCache& text) {
    const AtlasSprite* smoke = atlas.find(particles.particles().front().sprite);
    for (const auto& p : particles.particles())
        quads.push_back({{smoke->x, smoke->y, smoke->w, smoke->h},
                         {640 + p.position.x, 360 - p.position.y, 16, 16},
                         p.angle,
                         SDL_FLIP_NONE});
    std::vector<GameObject*> ui;
    collectUiDrawOrder(world, ui);
    int labels = 0;
    for (GameObject* o : ui) {
        const CanvasRect r = canvasRectOf(*o);
        if (const Image* image = o->getComponent<Image>())
            if (const AtlasSprite* s = atlas.find(image->sprite.name))
                quads.push_back(
                    {{s->x, s->y, s->w, s->h}, {r.x, kCanvas.h - r.y - r.h, r.w, r.h}, 0.0f, SDL_FLIP_NONE});
        if (const Text* label = o->getComponent<Text>()) {
            int w = 0, h = 0;
            if (SDL_Texture* t = text.get(label->text, label->fontSize, true, &w, &h)) {
                quads.push_back({{0, 0, w, h},
                                 {r.x, kCanvas.h - r.y - r.h, static_cast<float>(w), static_cast<float>(h)},
                                 0.0f,
                                 SDL_FLIP_NONE,
                                 t});
                ++labels;
            }
        }
    }
    return labels;
}

// One frame of the bare loop: clear, copy every picture, flush.
void drawBare(SDL_Renderer* renderer, const std::vector<Quad>& quads, SDL_Texture* atlas) {
    SDL_SetRenderDrawColor(renderer, 24, 28, 40, 255);
    SDL_RenderClear(renderer);
    for (const Quad& q : quads) {
        SDL_Texture* t = q.texture ? q.texture : atlas;
        if (q.angle == 0.0f && q.flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer, t, &q.src, &q.dst);
        else SDL_RenderCopyExF(renderer, t, &q.src, &q.dst, q.angle, nullptr, q.flip);
    }
    SDL_RenderFlush(renderer);
}

} // namespace

int main(int argc, char** argv) {
    const std::string contentDir = argc > 1 ? argv[1] : PALISADE_TEST_CONTENT_DIR;
    const bool accelerated = argc > 2 && std::string(argv[2]) == "accelerated";
    if (argc > 3) kFrames = std::atoi(argv[3]);
    SdlSystem sdl(!accelerated);
    if (!sdl.error().empty()) {
        std::fprintf(stderr, "%s\n", sdl.error().c_str());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, (accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE) | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    SDL_Texture* canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, 1280, 720);
    SDL_SetRenderTarget(renderer, canvas);

    ContentLibrary content(test::gameTypes(), contentDir);
    SpriteAtlas atlas = SpriteAtlas::build(contentDir);
    SdlTextCache text(renderer, findGameFont());
    SdlSceneRenderer scene(renderer, atlas, text);

    RecordingAudio audio;
    ScriptedInput input;
    ScriptedRewardedVideo ads;
    RecordingShell shell;
    MemoryStore store;
    Engine engine(content, EngineBackends{audio, input, ads, shell, store}, 7);
    engine.loadSceneNow(0);
    engine.loadSceneNow(1); // the battlefield with its HUD
    World& world = engine.world();
    addCrowd(world);
    ParticleSystem particles(content, 7);
    while (particles.particles().size() < kParticles) particles.emit("smoke_puff", {0, 0});
    engine.runFrame();

    std::vector<double> ours, bare;
    for (int i = 0; i < kFrames; ++i) {
        const double t0 = seconds();
        scene.draw(world, &particles, nullptr);
        SDL_RenderFlush(renderer);
        ours.push_back(seconds() - t0);
    }
    const int drawn = scene.spritesDrawn();

    // The bare loop: the same world quads, particles and HUD pictures, worked out beforehand.
    SDL_Texture* mirroredAtlas = mirroredTexture(renderer, atlas.image());
    std::vector<Quad> quads = quadsOf(world, atlas, mirroredAtlas);
    SDL_Texture* plainAtlas = atlasTexture(renderer, atlas.image());
    const int labels = addParticlesAndHud(quads, world, particles, atlas, text);
    for (int i = 0; i < kFrames; ++i) {
        const double t0 = seconds();
        drawBare(renderer, quads, plainAtlas);
        bare.push_back(seconds() - t0);
    }
    const double a = median(ours) * 1e3, b = median(bare) * 1e3;
    std::printf("baseline: a bare SDL loop copying the same pictures from the same atlas with the same renderer,\n"
                "the same work because it is the frame's draw calls without the scene walk\n");
    std::printf("renderer: %s\n", info.name);
    std::printf("ours: %d pictures per frame, median %.3f ms\n", drawn, a);
    std::printf("bare SDL loop: %zu pictures per frame (%d labels), median %.3f ms\n", quads.size(), labels, b);
    std::printf("ratio ours/bare: %.2f (target <= 1.30)\n", a / b);
    SDL_DestroyTexture(plainAtlas);
    SDL_DestroyTexture(mirroredAtlas);
    SDL_DestroyTexture(canvas);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return 0;
}
