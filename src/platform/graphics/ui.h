#pragma once

#include <string>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/graphics/sprite_name.h"
#include "platform/objects/binding.h"
#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// Where a UI element sits on the 1280x720 reference canvas: `anchor` is a point of the
// parent's rectangle (0,0 bottom left, 1,1 top right), `offset` is in canvas pixels from it.
struct RectPlacement {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size{100.0f, 40.0f};
    Vec2 pivot{0.5f, 0.5f};
};

// A line of text on the canvas.
class Text final : public Component {
public:
    std::string text;
    int fontSize = 24;
    Color color;
    RectPlacement rect;

    void setText(std::string value) { text = std::move(value); }
    static void describe(ClassBuilder<Text>& c);
};

// A picture on the canvas; a horizontal fill below 1 shows only its left part (life bars).
class Image final : public Component {
public:
    SpriteName sprite;
    Color color;
    RectPlacement rect;

    float fillAmount() const { return m_fill; }
    // Kept within 0 to 1, so a value over 100 % shows a full bar and one below 0 an empty bar.
    void setFillAmount(float value);
    static void describe(ClassBuilder<Image>& c);

private:
    float m_fill = 1.0f;
};

// A rectangle of the canvas with no picture of its own: it groups and places its children
// (a panel's contents) or marks an area that takes presses.
class UiArea final : public Component {
public:
    RectPlacement rect;
    static void describe(ClassBuilder<UiArea>& c);
};

// Marks its object as a panel: while shown, every press inside its rectangle belongs to it or
// to the buttons drawn on it, and nothing behind it (the battlefield, the HUD) is reached.
class Panel final : public Component {
public:
    static void describe(ClassBuilder<Panel>&) {}
};

// A pressable element: on a release inside it, calls each bound operation in order. Its
// Image shows `pressedSprite` while a press that began on it is held.
class Button final : public Component {
public:
    std::vector<Binding> onClick;
    bool interactable = true;
    SpriteName pressedSprite;

    // What a press and release inside the button does; also the tests' way to press it.
    void click();
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed) { m_pressed = pressed; }
    static void describe(ClassBuilder<Button>& c);

private:
    bool m_pressed = false;
};

// Makes its object's area an on-screen button of the game's input, known by `buttonName`
// ("Shoot", "Ammo"): a press that begins on it is reported as that button's down edge, its
// release as the up edge.
class VirtualButton final : public Component {
public:
    std::string buttonName;
    static void describe(ClassBuilder<VirtualButton>& c);
};

} // namespace palisade
