/*
 * Remembers a button's own colours, then paints either those or the too-dear ones; keepColours
 * must run before show first overwrites them.
 */
#include "core/price_look.h"

#include "platform/graphics/ui.h"

namespace palisade {

void PriceLook::keepColours(const Ref<Image>& face, const Ref<Text>& price) {
    // An empty ref is skipped, leaving its kept colour as it was.
    if (const Image* f = face.get()) m_faceColor = f->color;
    if (const Text* p = price.get()) m_priceColor = p->color;
}

void PriceLook::show(bool affordable, const Ref<Image>& face, const Ref<Text>& price, Color dimmed,
                     Color tooDear) const {
    if (Image* f = face.get()) f->color = affordable ? m_faceColor : dimmed;
    if (Text* p = price.get()) p->color = affordable ? m_priceColor : tooDear;
}

} // namespace palisade
