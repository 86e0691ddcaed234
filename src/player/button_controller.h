#pragma once

#include "core/price_look.h"
#include "platform/graphics/color.h"
#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class Image;
class Text;
class WeaponController;
class WeaponManager;
template <class T> class ClassBuilder;

// The ammunition button's hook: buys belt rounds for the weapon in the player's hand, at
// that weapon's price, which the button shows; the button dims while the AP falls short.
class buttonController final : public Component {
public:
    static inline Ref<buttonController> instance;

    // The player's weapon set; found on the object tagged "Player" when left unset.
    Ref<WeaponManager> weapons;
    Ref<Image> face; // the button's picture, dimmed when the rounds are too dear
    Ref<Text> price; // "10 AP"
    Color dimmed{0.45f, 0.45f, 0.45f, 1.0f};
    Color tooDear{0.95f, 0.3f, 0.25f, 1.0f};

    void AddAmmo();

    // The weapon the button fills now: the one in hand, or none.
    WeaponController* weaponInHand() const;
    bool affordable() const { return m_affordable; }

    void awake() override;
    void start() override;
    void lateUpdate() override;
    static void describe(ClassBuilder<buttonController>& c);

private:
    PriceLook m_look;
    int m_shownPrice = -1;
    bool m_affordable = true;
};

} // namespace palisade
