#include "core/deactivate_fx.h"

#include "platform/objects/class_builder.h"

namespace palisade {

void DeactivateFX::describe(ClassBuilder<DeactivateFX>& c) {
    // Named only so the delayed call can reach it; content has no reason to bind it.
    c.op("deactivate", &DeactivateFX::deactivate);
}

void DeactivateFX::onEnable() { invoke("deactivate", kLifetime); }

void DeactivateFX::deactivate() { gameObject().setActive(false); }

} // namespace palisade
