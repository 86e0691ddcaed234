#pragma once

#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"
#include "platform/time/sequence.h"

namespace palisade {

template <class T> class ClassBuilder;

// Where a cannon shell bursts: every blue coat inside the burst volume when it goes off, or
// that comes into it while it lasts, takes `damage` once, however many hit volumes he has.
// Fences stand beyond a shell's reach, as they do beyond a bullet's. The volume switches
// itself off after `duration` seconds of game time.
class ShellBurst final : public Component {
public:
    int damage = 10;
    float duration = 0.2f;

    int hits() const { return static_cast<int>(m_hit.size()); }

    void onEnable() override;
    void onTriggerEnter(Collider& other) override;
    static void describe(ClassBuilder<ShellBurst>& c);

private:
    Sequence burst();

    std::vector<ObjectRef> m_hit;
};

} // namespace palisade
