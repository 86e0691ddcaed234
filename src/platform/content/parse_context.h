#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/content/content_error.h"

namespace palisade {

class AnimatorAsset;
class ObjectTemplate;
class TypeRegistry;

// What the content being checked may refer to outside its own tree: templates, assets and
// layers by name. Implemented by the content library.
class ContentLookup {
public:
    virtual ~ContentLookup() = default;
    virtual const TypeRegistry& types() const = 0;
    // The template of that name, parsing it first if needed; null when there is none.
    virtual const ObjectTemplate* findTemplate(std::string_view name) = 0;
    virtual bool hasSprite(std::string_view name) const = 0;
    virtual bool hasSound(std::string_view name) const = 0;
    virtual const AnimatorAsset* findAnimator(std::string_view name) const = 0;
    virtual bool hasEffect(std::string_view name) const = 0;
    virtual int layerIndex(std::string_view name) const = 0; // -1 when unknown
};

// A reference from one object of a tree to another, resolved once the whole tree is known.
struct NodeRef {
    std::shared_ptr<int> index = std::make_shared<int>(-1); // -1: empty reference
};

// State shared by the field parsers while one content tree is checked.
class ParseContext {
public:
    ParseContext(std::string file, ContentLookup& lookup) : m_file(std::move(file)), m_lookup(lookup) {}

    const std::string& file() const { return m_file; }
    ContentLookup& lookup() { return m_lookup; }
    [[noreturn]] void fail(const std::string& pointer, const std::string& expected) const {
        throw ContentError(m_file, pointer, expected);
    }

    // The node whose fields are being parsed; relative paths start there.
    int currentNode = -1;

    // Asks for `path` (relative to the current node) to be resolved after the tree is built.
    // With `component`, the target must carry a component of that C++ type (or a subclass).
    NodeRef requestPath(std::string path, std::string pointer, std::optional<std::type_index> component = {},
                        std::string componentName = {});

    struct PendingPath {
        std::string path;
        std::string pointer;
        int from;
        std::optional<std::type_index> component;
        std::string componentName;
        NodeRef target;
    };
    std::vector<PendingPath>& pendingPaths() { return m_pending; }

private:
    std::string m_file;
    ContentLookup& m_lookup;
    std::vector<PendingPath> m_pending;
};

} // namespace palisade
