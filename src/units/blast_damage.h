#pragma once

#include <string>

#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// A bomber's blast volume: everything of the other side that is in it when it goes off, or
// that comes into it while it lasts, takes the full damage once. Hit volumes and fence parts
// may be children of what they belong to, so the damage goes to the root.
class BlastDamage : public Component {
public:
    int damage = 100;

    void onTriggerEnter(Collider& other) override;
    static void describe(ClassBuilder<BlastDamage>& c);

protected:
    BlastDamage(const std::string& unitTag, const std::string& fenceTag) : m_unitTag(unitTag), m_fenceTag(fenceTag) {}
    virtual void hitUnit(GameObject& root) = 0;
    virtual void hitFence(GameObject& root) = 0;

private:
    const std::string& m_unitTag;
    const std::string& m_fenceTag;
};

} // namespace palisade
