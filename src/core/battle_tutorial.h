#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

class Image;
class Text;
template <class T> class ClassBuilder;

// The first battle's lessons, taught hands-on: each hint stays up until the player has done what
// it says (aimed, fired, sent a troop, bought a belt), a drawn hand showing the move, and the
// enemy holds back until the last hint is done or the lessons are skipped. The battle itself
// runs meanwhile, so the crosshair moves and the shot flies. A battle that ends first ends the
// lessons with it, and while the pause panel is up the hint and its hand wait beneath it. A
// player who has won the first mission sees none of it.
class BattleTutorial final : public Component {
public:
    static inline Ref<BattleTutorial> instance;

    ObjectRef hintPanel; // the banner with the hint; takes no presses but its buttons'
    Ref<Text> hintText;
    Ref<Text> hintCounter; // "2 / 5"; may be absent
    ObjectRef nextButton; // shown only for a hint that is read rather than done
    std::vector<std::string> hints;
    // What each hint waits for: "aim", "fire", "troop", "ammo", or "next" (its Next button).
    std::vector<std::string> waits;
    Ref<Image> hand; // the drawn hand; may be absent
    // Per hint, where the hand's fingertip moves on the canvas: a drag from one point to the
    // other, or a tap where both are the same; a hint whose points are negative shows no hand.
    std::vector<Vec2> handFrom;
    std::vector<Vec2> handTo;
    ObjectRef crosshair; // whose move is the aim
    int beltPrice = 10; // the AP a belt costs: a drop of at least this much is a belt bought
    float aimDistance = 1.0f; // how far the crosshair must move, in world units

    // The hint after the one shown; past the last, the battle goes on.
    void NextHint();
    // Drops the hints left; the battle goes on.
    void SkipTutorial();

    // Whether this battle teaches at all: there are hints and the first mission is not yet won.
    bool teaches() const;
    // Whether the enemy must still wait: the lessons are not over yet.
    bool holdsTheEnemy() const { return teaches() && !m_finished; }
    bool showing() const { return m_current >= 0; }
    int currentHint() const { return m_current; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    static void describe(ClassBuilder<BattleTutorial>& c);

private:
    enum class Wait { Aim, Fire, Troop, Ammo, Next };

    void show(int index);
    void finish();
    Wait waitOf(int index) const;
    bool done(Wait wait);
    void moveHand();
    int activeWithTag(const char* tag) const;

    int m_current = -1;
    bool m_finished = false;
    float m_shownFor = 0.0f;
    // What the hint on show started from, to tell when the player has done it.
    Vec3 m_crosshairAt;
    int m_troopsAt = 0;
    int m_apBefore = 0;
};

} // namespace palisade
