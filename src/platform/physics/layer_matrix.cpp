/*
 * Keeps the named layers and the pairs of them that must not touch, and builds such a matrix from
 * JSON. A layer's index is its place in the name list, and the same index picks its bit in every
 * mask. Only ignored pairs are stored, so a new layer touches everything without further set-up.
 * The reader fills the matrix through the same public calls other code uses, but checks its input
 * first so that faults carry their place in the content.
 */
#include "platform/physics/layer_matrix.h"

#include "platform/content/content_error.h"
#include "platform/content/json_file.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace palisade {

int LayerMatrix::addLayer(std::string name) {
    if (name.empty()) throw std::invalid_argument("a physics layer needs a name");
    if (indexOf(name) >= 0) throw std::invalid_argument("physics layer \"" + name + "\" exists already");
    if (count() == kMaxLayers) throw std::length_error("no more than 16 physics layers");
    m_names.push_back(std::move(name));
    // Layers are only ever appended, so an index handed out here stays valid.
    return count() - 1;
}

int LayerMatrix::indexOf(std::string_view name) const {
    for (int i = 0; i < count(); ++i) {
        if (m_names[i] == name) return i;
    }
    return -1;
}

const std::string& LayerMatrix::name(int index) const { return m_names[checked(index)]; }

int LayerMatrix::count() const { return static_cast<int>(m_names.size()); }

void LayerMatrix::setCollides(int a, int b, bool collides) {
    // Both indices are checked before either row is written, so a bad one leaves the matrix as it
    // was.
    const auto bitA = static_cast<std::uint16_t>(1u << checked(a));
    const auto bitB = static_cast<std::uint16_t>(1u << checked(b));
    if (collides) {
        // Both rows change together to keep the relation symmetric. When a equals b the two lines
        // write the same bit, which is how a layer is set to ignore itself.
        m_ignored[a] = static_cast<std::uint16_t>(m_ignored[a] & ~bitB);
        m_ignored[b] = static_cast<std::uint16_t>(m_ignored[b] & ~bitA);
    } else {
        m_ignored[a] = static_cast<std::uint16_t>(m_ignored[a] | bitB);
        m_ignored[b] = static_cast<std::uint16_t>(m_ignored[b] | bitA);
    }
}

// One row is enough to ask, since setCollides keeps both in step.
bool LayerMatrix::collides(int a, int b) const { return (maskBits(a) & categoryBits(b)) != 0; }

std::uint16_t LayerMatrix::categoryBits(int layer) const { return static_cast<std::uint16_t>(1u << checked(layer)); }

std::uint16_t LayerMatrix::maskBits(int layer) const {
    // With three layers and layer 1 ignoring itself, 0b111 & ~0b010 gives 0b101: layers 0 and 2.
    return static_cast<std::uint16_t>(allLayers() & ~m_ignored[checked(layer)]);
}

std::uint32_t LayerMatrix::maskOf(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view layerName : names) {
        const int index = indexOf(layerName);
        if (index < 0) throw std::invalid_argument("no physics layer named \"" + std::string(layerName) + "\"");
        mask |= 1u << index;
    }
    return mask;
}

int LayerMatrix::checked(int index) const {
    if (index < 0 || index >= count()) {
        throw std::out_of_range("physics layer " + std::to_string(index) + " does not exist");
    }
    return index;
}

// The shift is done in unsigned int, so 16 layers give 65536 - 1 = 65535, which still fits the
// 16-bit result; no layers give 0.
std::uint16_t LayerMatrix::allLayers() const { return static_cast<std::uint16_t>((1u << count()) - 1u); }

namespace {

using Pointer = nlohmann::json::json_pointer;

// Good for one read() only, which moves the matrix out. The file name is held as a view, so its
// text must outlive the reader.
class LayerMatrixReader {
public:
    explicit LayerMatrixReader(std::string_view fileName) : m_file(fileName) {}

    LayerMatrix read(const nlohmann::json& document) {
        if (!document.is_object()) fail(Pointer(), "an object with \"layers\" and \"ignore\"", document);
        for (const auto& [key, value] : document.items()) {
            // An unknown key is refused, so a misspelt "ignore" can't quietly leave its pairs
            // touching.
            if (key != "layers" && key != "ignore")
                failPlain(Pointer() / key, "expected only \"layers\" and \"ignore\", found \"" + key + "\"");
        }
        if (!document.contains("layers"))
            failPlain(Pointer("/layers"), "expected a non-empty array of layer names, found none");
        // Layers come first whatever their order in the document, because the ignored pairs are
        // looked up by name in the matrix.
        readLayers(document["layers"]);
        if (document.contains("ignore")) readIgnored(document["ignore"]);
        return std::move(m_matrix);
    }

private:
    void readLayers(const nlohmann::json& layers) {
        const Pointer at("/layers");
        if (!layers.is_array() || layers.empty()) fail(at, "a non-empty array of layer names", layers);
        // The count, empty names and repeats are caught here, before addLayer would throw its own
        // exceptions without a file or pointer.
        if (layers.size() > LayerMatrix::kMaxLayers)
            failPlain(at, "expected at most 16 layers, found " + std::to_string(layers.size()));
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const nlohmann::json& name = layers[i];
            if (!name.is_string() || name.get_ref<const std::string&>().empty()) fail(at / i, "a layer name", name);
            const std::string& text = name.get_ref<const std::string&>();
            if (m_matrix.indexOf(text) >= 0) fail(at / i, "a layer name not listed before", name);
            m_matrix.addLayer(text);
        }
    }

    void readIgnored(const nlohmann::json& pairs) {
        const Pointer at("/ignore");
        if (!pairs.is_array()) fail(at, "an array of pairs of layer names", pairs);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const nlohmann::json& pair = pairs[i];
            if (!pair.is_array() || pair.size() != 2) fail(at / i, "a pair of layer names", pair);
            m_matrix.setCollides(layerAt(pair[0], at / i / 0), layerAt(pair[1], at / i / 1), false);
        }
    }

    int layerAt(const nlohmann::json& name, const Pointer& at) const {
        // Anything but a string counts as an unknown name, so both faults end in the same message.
        const int index = name.is_string() ? m_matrix.indexOf(name.get_ref<const std::string&>()) : -1;
        if (index < 0) fail(at, "a layer name listed in /layers", name);
        return index;
    }

    [[noreturn]] void fail(const Pointer& at, const std::string& expected, const nlohmann::json& found) const {
        failPlain(at, "expected " + expected + ", found " + describeJson(found));
    }
    [[noreturn]] void failPlain(const Pointer& at, const std::string& message) const {
        throw ContentError(m_file, at.to_string(), message);
    }

    std::string_view m_file;
    LayerMatrix m_matrix;
};

} // namespace

LayerMatrix parseLayerMatrix(const nlohmann::json& document, std::string_view fileName) {
    return LayerMatrixReader(fileName).read(document);
}

} // namespace palisade
