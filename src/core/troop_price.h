#pragma once

#include "core/price_look.h"
#include "core/troop_table.h"
#include "platform/graphics/color.h"
#include "platform/objects/component.h"

namespace palisade {

template <> struct EnumNames<TroopKind> { static const std::vector<std::pair<const char*, TroopKind>>& list(); };

class Image;
class Text;
template <class T> class ClassBuilder;

// Greys a troop button out, and reddens its price, while the player's AP cannot pay for it.
class TroopPrice final : public Component {
public:
    // The troop the button sells; content's `cost` must be its price in the troop table, which
    // the start-up check holds (see checkTroopPrices).
    TroopKind troop = TroopKind::RedCoat;
    int cost = 0;
    Ref<Image> face; // the button's picture, dimmed when too dear
    Ref<Text> price;
    Color dimmed{0.35f, 0.35f, 0.35f, 0.8f};
    Color tooDear{1.0f, 0.42f, 0.36f, 1.0f}; // light enough to read on the red button

    bool affordable() const { return m_affordable; }

    void start() override;
    void update() override;
    static void describe(ClassBuilder<TroopPrice>& c);

private:
    PriceLook m_look;
    bool m_affordable = true;
};

} // namespace palisade
