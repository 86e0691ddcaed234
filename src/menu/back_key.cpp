#include "menu/back_key.h"

#include "platform/objects/class_builder.h"

namespace palisade {

void BackKey::back() {
    // A bound call may switch this very panel off; a copy keeps the walk safe.
    std::vector<Binding> calls = onBack;
    for (const Binding& b : calls) b.invoke();
}

void BackKey::describe(ClassBuilder<BackKey>& c) {
    c.field("onBack", &BackKey::onBack);
    c.op("Back", &BackKey::back);
}

} // namespace palisade
