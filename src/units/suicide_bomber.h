#pragma once

#include <array>
#include <string>

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"
#include "platform/time/sequence.h"
#include "platform/time/sequence_runner.h"

namespace palisade {

class ObjectTemplate;
template <class T> class ClassBuilder;

// A soldier with a powder keg: the first touch of the other side, of a shot, or of the other
// side's blast sets it off. Its blast volume (a child kept switched off) is on for 0.2 s, the
// explosion effect is left where it stood, and the bomber is gone. Whatever walks it there
// is another component of the unit; the blast's own component deals the damage.
class SuicideBomber : public Component {
public:
    static constexpr float kBlastTime = 0.2f;
    // The tags that set it off: first the three things it goes for (the other side's soldier,
    // its men and its fence), then the three that bring it down short of them (the other
    // side's blast and the player's two kinds of shot).
    using Triggers = std::array<const std::string*, 6>;
    static constexpr std::size_t kTargets = 3;

    const ObjectTemplate* rocket_Explosion = nullptr;
    ObjectRef ExplosionDamage;

    void ExplosionFX();

    void onTriggerEnter(Collider& other) override;
    static void describe(ClassBuilder<SuicideBomber>& c);

protected:
    explicit SuicideBomber(const Triggers& triggers) : m_triggers(triggers) {}
    // The bomber's end, once its blast is over; `broughtDown` when what first set it off was
    // not one of its targets. It leaves the field switched off and reports nothing.
    virtual void leaveTheField(bool broughtDown);

private:
    Sequence WaitForDeactivate();

    Triggers m_triggers;
    SequenceId m_detonation; // the first detonation, which takes the bomber away
    bool m_broughtDown = false;
};

} // namespace palisade
