#pragma once

#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// A button's way to another scene: loads `buildIndex` between frames, with time running.
class SceneLoader final : public Component {
public:
    int buildIndex = 0;
    void Load();
    static void describe(ClassBuilder<SceneLoader>& c);
};

} // namespace palisade
