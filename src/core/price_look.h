#pragma once

#include "platform/graphics/color.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class Image;
class Text;

// How a button that sells for AP looks: its picture and its price label in the colours content
// gave them while the AP covers the price, `dimmed` and `tooDear` while it falls short. Both
// the troop buttons and the ammunition button show their price this way.
class PriceLook {
public:
    // Keeps the colours the picture and the label have now, as the ones to show when affordable.
    void keepColours(const Ref<Image>& face, const Ref<Text>& price);
    void show(bool affordable, const Ref<Image>& face, const Ref<Text>& price, Color dimmed, Color tooDear) const;

private:
    Color m_faceColor;
    Color m_priceColor;
};

} // namespace palisade
