#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/parse_context.h"
#include "platform/objects/component_type.h"
#include "platform/objects/object_template.h"

namespace palisade {

// Turns object definitions from content files into a checked tree of nodes. One tree may be
// written in several files (a scene and the layout it builds on); each file gets its own
// context so every error names the file it is in. References by path are resolved last,
// once every object of the tree is known.
class TreeBuilder {
public:
    TreeBuilder(ObjectTemplate& tree, ContentLookup& lookup) : m_tree(tree), m_lookup(lookup) {}

    ParseContext& context(const std::string& file);
    // Adds one object definition and its children under node `parent` (-1: a root).
    int addObject(const nlohmann::json& def, ParseContext& ctx, const std::string& pointer, int parent);
    // Changes an object already in the tree: {"object": "/path", "component", "fields", "active", ...}.
    void applyOverride(const nlohmann::json& def, ParseContext& ctx, const std::string& pointer);
    // Resolves every path asked for; a path that leads nowhere is a ContentError.
    void finish();

    // The node at an absolute path ("/Root/Child"), or -1.
    int findAbsolute(const std::string& path) const;

private:
    int resolvePath(const std::string& path, int from) const;
    int childNamed(int parent, const std::string& name) const;
    // The object itself as `def` writes it (name, tag, layer, placement, the template it copies),
    // checked against its siblings under `parent`; its components and children are added after.
    ObjectNode readNode(const nlohmann::json& def, ParseContext& ctx, const std::string& pointer, int parent) const;
    void addComponent(int node, const nlohmann::json& def, ParseContext& ctx, const std::string& pointer);
    void addFields(int node, std::size_t component, const nlohmann::json& fields, ParseContext& ctx,
                   const std::string& pointer);

    // A required reference a component was defined without; an override may still give it.
    struct MissingField {
        int node;
        std::size_t component;
        const FieldInfo* field;
        ParseContext* ctx;
        std::string pointer; // of the component's definition
    };

    ObjectTemplate& m_tree;
    ContentLookup& m_lookup;
    std::vector<std::unique_ptr<ParseContext>> m_contexts;
    std::vector<MissingField> m_missing;
};

} // namespace palisade
