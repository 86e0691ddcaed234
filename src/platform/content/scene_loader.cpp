#include "platform/scene_loader.h"

#include "platform/class_builder.h"
#include "platform/game_time.h"
#include "platform/scene_manager.h"
#include "platform/world.h"

namespace palisade {

void SceneLoader::describe(ClassBuilder<SceneLoader>& c) {
    c.field("buildIndex", &SceneLoader::buildIndex);
    c.op("Load", &SceneLoader::Load);
}

void SceneLoader::Load() {
    world().time().setTimeScale(1.0f);
    world().scenes().load(buildIndex);
}

} // namespace palisade
