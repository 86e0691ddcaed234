/*
 * Connects the canvas components to JSON content. Each describe() lists what content may set or
 * call by name, and the codec below reads the placement that several of them share as `rect`.
 * Bindings loaded into onClick run in Button::click(), and through them one component can drive
 * another, for example by calling SetFillAmount on an Image.
 */
#include "platform/graphics/ui.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/objects/class_builder.h"

namespace palisade {

template <> struct FieldCodec<RectPlacement> : PlainCodec<RectPlacement> {
    static constexpr const char* expected = "a placement {anchor, offset, size, pivot}";
    static RectPlacement parse(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
        if (!j.is_object()) ctx.fail(ptr, std::string("expected ") + expected + ", found " + describeJson(j));
        RectPlacement r;
        // Keys left out keep the struct's defaults, so {} gives a 100 by 40 element with anchor
        // and pivot at 0.5, 0.5.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string at = ptr + "/" + it.key();
            if (it.key() == "anchor") r.anchor = FieldCodec<Vec2>::parse(it.value(), ctx, at);
            else if (it.key() == "offset") {
                r.offset = FieldCodec<Vec2>::parse(it.value(), ctx, at);
                refuseOutside(it.value(), ctx, at, -kMaxCanvasExtent, kMaxCanvasExtent);
            } else if (it.key() == "size") {
                r.size = FieldCodec<Vec2>::parse(it.value(), ctx, at);
                // Unlike an offset, a size may not be negative, so its range starts at 0.
                refuseOutside(it.value(), ctx, at, 0.0f, kMaxCanvasExtent);
            } else if (it.key() == "pivot") r.pivot = FieldCodec<Vec2>::parse(it.value(), ctx, at);
            else ctx.fail(at, "expected one of anchor, offset, size, pivot, found \"" + it.key() + "\"");
        }
        return r;
    }
};

void Text::describe(ClassBuilder<Text>& c) {
    c.field("text", &Text::text);
    c.field("fontSize", &Text::fontSize);
    c.field("color", &Text::color);
    c.field("rect", &Text::rect);
}

void Image::setFillAmount(float value) { m_fill = std::clamp(value, 0.0f, 1.0f); }

void Image::describe(ClassBuilder<Image>& c) {
    c.field("sprite", &Image::sprite);
    c.field("color", &Image::color);
    c.field("rect", &Image::rect);
    // m_fill is not a content field: it starts at 1 and changes only through the setter, so an
    // argument of 1.5 is stored as 1.
    c.opWith("SetFillAmount", OpArg::Kind::Float, [](Image& i, const OpArg& a) { i.setFillAmount(a.f); });
}

void Button::click() {
    // Tested once, before the first call: a binding that disables this button does not stop the
    // ones after it.
    if (!interactable || !isActiveAndEnabled()) return;
    // A bound call may change the scene; a copy keeps the walk safe.
    std::vector<Binding> calls = onClick;
    for (const Binding& b : calls) b.invoke();
}

void Button::describe(ClassBuilder<Button>& c) {
    c.field("onClick", &Button::onClick);
    c.field("interactable", &Button::interactable);
    c.field("pressedSprite", &Button::pressedSprite);
    c.op("Click", &Button::click);
}

void UiArea::describe(ClassBuilder<UiArea>& c) { c.field("rect", &UiArea::rect); }

void VirtualButton::describe(ClassBuilder<VirtualButton>& c) { c.field("buttonName", &VirtualButton::buttonName); }

} // namespace palisade
