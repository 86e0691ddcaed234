/*
 * Lets a scene change be set up as a field, the scene's index, and a named operation that asks for
 * it.
 */
#include "platform/content/scene_loader.h"

#include "platform/content/scene_manager.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"

namespace palisade {

void SceneLoader::describe(ClassBuilder<SceneLoader>& c) {
    c.field("buildIndex", &SceneLoader::buildIndex);
    c.op("Load", &SceneLoader::Load);
}

void SceneLoader::Load() {
    // This takes effect even when load refuses the index and the present scene stays.
    world().time().setTimeScale(1.0f);
    world().scenes().load(buildIndex);
}

} // namespace palisade
