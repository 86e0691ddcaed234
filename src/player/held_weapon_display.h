#pragma once

#include <vector>

#include "platform/graphics/sprite_name.h"
#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class Image;
template <class T> class ClassBuilder;

// What the battle screen shows of the weapon in hand: its picture, one per weapon of the
// set, and the reloading notice while it reloads.
class HeldWeaponDisplay final : public Component {
public:
    ObjectRef reloadingNotice;
    Ref<Image> icon;
    std::vector<SpriteName> icons;

    void lateUpdate() override;
    static void describe(ClassBuilder<HeldWeaponDisplay>& c);
};

} // namespace palisade
