#pragma once

#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// Esc on the menu closes the panel on top or goes back one screen: it calls the BackKey of the
// topmost shown object that has one (the last drawn), and only that one, once per press.
class EscapeKey final : public Component {
public:
    static constexpr int kEscape = 27;

    void update() override;
    static void describe(ClassBuilder<EscapeKey>&) {}
};

} // namespace palisade
