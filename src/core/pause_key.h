#pragma once

#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// Esc pauses a running battle and resumes a paused one. While time stands still for any
// other reason (a hint, a finished battle) the key does nothing.
class PauseKey final : public Component {
public:
    static constexpr int kEscape = 27;

    void update() override;
    static void describe(ClassBuilder<PauseKey>& c);
};

} // namespace palisade
