/*
 * Repaints a troop button from the player's AP and supplies the troop names content may use. The
 * button's own colours are kept in start, before update paints over them; without a
 * GameplayController the last look stays.
 */
#include "core/troop_price.h"

#include "core/gameplay_controller.h"
#include "platform/graphics/ui.h"
#include "platform/objects/class_builder.h"

namespace palisade {

const std::vector<std::pair<const char*, TroopKind>>& EnumNames<TroopKind>::list() {
    // Built from kTroops on the first call, so the names have one source.
    static const std::vector<std::pair<const char*, TroopKind>> names = [] {
        std::vector<std::pair<const char*, TroopKind>> out;
        for (const TroopFacts& f : kTroops) out.emplace_back(f.name, f.kind);
        return out;
    }();
    return names;
}

void TroopPrice::describe(ClassBuilder<TroopPrice>& c) {
    c.runsWhileFrozen();
    c.field("troop", &TroopPrice::troop);
    c.field("cost", &TroopPrice::cost, 0, 1000000);
    c.field("face", &TroopPrice::face);
    c.field("price", &TroopPrice::price);
    c.field("dimmed", &TroopPrice::dimmed);
    c.field("tooDear", &TroopPrice::tooDear);
}

void TroopPrice::start() { m_look.keepColours(face, price); }

void TroopPrice::update() {
    const GameplayController* level = GameplayController::instance.get();
    if (!level) return;
    // AP equal to the cost is enough: 15 AP affords a troop at 15.
    m_affordable = level->APscore >= cost;
    m_look.show(m_affordable, face, price, dimmed, tooDear);
}

} // namespace palisade
