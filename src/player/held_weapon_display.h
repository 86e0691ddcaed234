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
    ObjectRef arm; // the arm with the weapons it holds

    // The bayonet stab's own picture has the musket in both hands, so the arm and the weapon
    // in it leave the view for the stab and come back with the next pose. Only their drawing
    // goes: the weapons stay in hand, a reload under way included.
    void HideHeldWeapon();
    void ShowHeldWeapon();

    void lateUpdate() override;
    static void describe(ClassBuilder<HeldWeaponDisplay>& c);

private:
    void drawArm(bool drawn);
};

} // namespace palisade
