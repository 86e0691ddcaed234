#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace palisade {

// Named physics layers (at most 16, one per collision category bit) and which pairs of them may
// touch. Every pair touches until setCollides() says otherwise; layers added later touch everything.
// Bad indices and unknown names throw: a wrong layer is a set-up fault that must not pass silently.
class LayerMatrix {
public:
    static constexpr int kMaxLayers = 16;

    // Adds a layer and returns its index. Throws std::invalid_argument for an empty or taken name,
    // std::length_error when all kMaxLayers are in use.
    int addLayer(std::string name);
    // The index of the named layer, or -1 when there is none.
    int indexOf(std::string_view name) const;
    // The name of a layer; throws std::out_of_range for an index that is not a layer.
    const std::string& name(int index) const;
    int count() const;

    // Lets layers a and b touch or not, both ways round; throws std::out_of_range on a bad index.
    void setCollides(int a, int b, bool collides);
    bool collides(int a, int b) const;

    // The collision category of a layer: 1 << layer.
    std::uint16_t categoryBits(int layer) const;
    // The categories a body on this layer may touch.
    std::uint16_t maskBits(int layer) const;
    // A query mask (bit i = layer i) of the named layers; throws std::invalid_argument on a name
    // that is not a layer.
    std::uint32_t maskOf(std::initializer_list<std::string_view> names) const;

private:
    int checked(int index) const;
    std::uint16_t allLayers() const;

    std::vector<std::string> m_names;
    std::array<std::uint16_t, kMaxLayers> m_ignored{}; // bit j of m_ignored[i]: layers i and j never touch
};

// Reads a layer matrix from content such as
//   {"layers": ["Default", "Red", "Blue"], "ignore": [["Red", "Red"], ["Blue", "Blue"]]}
// where "ignore" (optional) lists the pairs that never touch. Throws ContentError naming
// `fileName`, the JSON pointer and what was expected there.
LayerMatrix parseLayerMatrix(const nlohmann::json& document, std::string_view fileName);

} // namespace palisade
