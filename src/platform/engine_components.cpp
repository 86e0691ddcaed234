/*
 * Adds the engine's built-in component classes to a type registry, each under a text name that
 * matches its class name.
 */
#include "platform/engine_components.h"

#include "platform/animation/animator.h"
#include "platform/content/scene_loader.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/particle_effect.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/graphics/ui.h"
#include "platform/objects/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/sound/audio_source.h"

namespace palisade {

// The names are written out by hand, so renaming a class does not change the name it is registered
// under. A new built-in component needs its own line here as well as the include that declares it.
void registerEngineComponents(TypeRegistry& types) {
    types.add<BoxCollider2D>("BoxCollider2D");
    types.add<CircleCollider2D>("CircleCollider2D");
    types.add<Rigidbody2D>("Rigidbody2D");
    types.add<Animator>("Animator");
    types.add<SpriteRenderer>("SpriteRenderer");
    types.add<ParticleEffect>("ParticleEffect");
    types.add<AudioSource>("AudioSource");
    types.add<Camera>("Camera");
    types.add<Text>("Text");
    types.add<Image>("Image");
    types.add<Button>("Button");
    types.add<UiArea>("UiArea");
    types.add<Panel>("Panel");
    types.add<VirtualButton>("VirtualButton");
    types.add<SceneLoader>("SceneLoader");
}

} // namespace palisade
