/*
 * Turns the JSON of scenes and object templates into a flat list of nodes, where a parent is an
 * index into the same list and -1 marks a root. Objects are added depth first, so a parent comes
 * before its children, and an instance of a template stays one node that points at the template.
 * Overrides then change nodes that are already there. Two checks wait until finish(), as later
 * input can still settle them: required fields without a value, and paths to other objects. So
 * finish() has to follow the last object and the last override, and the contexts must live until
 * then.
 */
#include "platform/content/content_tree.h"

#include <algorithm>
#include <typeindex>

#include "platform/content/json_file.h"
#include "platform/objects/component_type.h"
#include "platform/objects/field_codec.h"
#include "platform/objects/type_registry.h"
#include "platform/physics/collider.h"

namespace palisade {

namespace {

const std::initializer_list<std::string_view> kObjectKeys = {"name",     "tag",   "layer",      "active",   "position",
                                                             "rotation", "scale", "components", "children", "template"};
// An instance may be renamed, placed and switched on or off, but a tag, layer, components or
// children beside "template" are refused. Its node therefore has no components of its own, which
// finish() has to allow for.
const std::initializer_list<std::string_view> kInstanceKeys = {"name",     "active", "position",
                                                               "rotation", "scale",  "template"};
const std::initializer_list<std::string_view> kComponentKeys = {"type", "enabled", "fields"};
// No name and no children here: an override cannot rename or add objects, so the paths used by the
// overrides after it still lead to the same nodes.
const std::initializer_list<std::string_view> kOverrideKeys = {"object",   "component", "fields", "active",
                                                               "position", "rotation",  "scale"};

// Every copy of a tree makes all of its objects and components, so trees past these sizes are
// faults: the biggest the game writes has a few hundred objects and a dozen components on one.
constexpr std::size_t kMaxTreeObjects = 4096;
constexpr std::size_t kMaxComponents = 64;

// Fails on a key outside the allowed list, pointing at the key itself, so a misspelt optional key
// is reported and not silently ignored.
void checkKeys(const nlohmann::json& j, std::initializer_list<std::string_view> allowed, ParseContext& ctx,
               const std::string& ptr) {
    if (auto unknown = findUnknownKey(j, allowed)) ctx.fail(pointerJoin(ptr, unknown->key), unknown->expected);
}

// Writes just the keys that are present. Instances and overrides rely on this: whatever the
// template's root or the layout set before stays in place when the key is left out.
void readPlacement(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr, ObjectNode& node) {
    if (j.contains("position")) {
        node.transform.position = FieldCodec<Vec3>::parse(j["position"], ctx, ptr + "/position");
        // The range check reads the raw JSON, so it comes after the parse, which has first turned
        // down values of the wrong shape.
        refuseOutside(j["position"], ctx, ptr + "/position", -kMaxWorldExtent, kMaxWorldExtent);
    }
    if (j.contains("rotation"))
        node.transform.rotation = FieldCodec<float>::parse(j["rotation"], ctx, ptr + "/rotation");
    if (j.contains("scale")) {
        const auto& s = j["scale"];
        Vec3 v = FieldCodec<Vec3>::parse(s, ctx, ptr + "/scale");
        refuseOutside(s, ctx, ptr + "/scale", -kMaxWorldExtent, kMaxWorldExtent);
        // A scale of two numbers gets a depth of 1, whatever the codec left in z: [2, 3] becomes
        // (2, 3, 1). A zero there would flatten the object.
        if (s.size() == 2) v.z = 1.0f;
        node.transform.scale = v;
    }
    if (j.contains("active")) node.active = FieldCodec<bool>::parse(j["active"], ctx, ptr + "/active");
}

// For error messages: the names joined as in "speed, target", or "none" for a class without
// fields.
std::string fieldList(const ComponentType& type) {
    std::string list;
    for (const auto& f : type.fields()) list += (list.empty() ? "" : ", ") + f.name;
    return list.empty() ? "none" : list;
}

} // namespace

// Each context is allocated on its own, so the reference returned, and the pointers to it kept in
// m_missing, stay valid while m_contexts grows. finish() goes through these contexts to settle
// their pending paths.
ParseContext& TreeBuilder::context(const std::string& file) {
    m_contexts.push_back(std::make_unique<ParseContext>(file, m_lookup));
    return *m_contexts.back();
}

// Scans all nodes; a parent of -1 searches the roots. Objects inside an instance's template are
// not in this list, so they cannot be found here.
int TreeBuilder::childNamed(int parent, const std::string& name) const {
    for (std::size_t i = 0; i < m_tree.nodes.size(); ++i)
        if (m_tree.nodes[i].parent == parent && m_tree.nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

// Adds the object with everything below it and returns its index. A root with children A and B,
// where A has a child C, is numbered root 0, A 1, C 2, B 3.
int TreeBuilder::addObject(const nlohmann::json& def, ParseContext& ctx, const std::string& ptr, int parent) {
    ObjectNode node = readNode(def, ctx, ptr, parent);
    // Taken before the push, so it is the index the node is about to get; readNode() adds nothing
    // to the tree.
    const int index = static_cast<int>(m_tree.nodes.size());
    // Counted with the copies of templates a tree holds: a scene of a few thousand copies of a
    // template of a few thousand objects would otherwise make millions of objects when it loads.
    m_tree.objectsMade += node.instanceOf ? node.instanceOf->objectsMade : 1;
    // Checked before the node is stored or its children are read, so an oversized tree stops
    // early. One root and four instances of a 1000-object template make 4001 and pass; a fifth
    // instance makes 5001 and fails, though the list would hold just six nodes.
    if (m_tree.objectsMade > kMaxTreeObjects)
        ctx.fail(ptr, "expected a tree that makes at most " + std::to_string(kMaxTreeObjects) +
                          " objects, copies of templates included");
    m_tree.nodes.push_back(std::move(node));

    if (def.contains("components")) {
        const auto& list = def["components"];
        if (!list.is_array())
            ctx.fail(ptr + "/components", "expected a list of components, found " + describeJson(list));
        if (list.size() > kMaxComponents)
            ctx.fail(ptr + "/components", "expected at most " + std::to_string(kMaxComponents) +
                                              " components on one object, found " + std::to_string(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Tells the context which node owns the field values about to be parsed;
            // applyOverride() does the same before its fields.
            ctx.currentNode = index;
            addComponent(index, list[i], ctx, pointerJoin(ptr + "/components", i));
        }
    }
    if (def.contains("children")) {
        const auto& list = def["children"];
        if (!list.is_array()) ctx.fail(ptr + "/children", "expected a list of objects, found " + describeJson(list));
        for (std::size_t i = 0; i < list.size(); ++i) addObject(list[i], ctx, pointerJoin(ptr + "/children", i), index);
    }
    return index;
}

// Checks a definition and fills in a node without storing it. Components and children are left to
// addObject(), since they need the node's index.
ObjectNode TreeBuilder::readNode(const nlohmann::json& def, ParseContext& ctx, const std::string& ptr,
                                 int parent) const {
    if (!def.is_object()) ctx.fail(ptr, "expected an object definition, found " + describeJson(def));
    const bool isInstance = def.contains("template");
    if (isInstance) checkKeys(def, kInstanceKeys, ctx, ptr);
    else checkKeys(def, kObjectKeys, ctx, ptr);

    ObjectNode node;
    // An instance starts from the name, placement and active state of its template's root; the
    // keys read further down replace these one by one.
    if (isInstance) {
        node.instanceOf = FieldCodec<const ObjectTemplate*>::parse(def["template"], ctx, ptr + "/template");
        if (!node.instanceOf) ctx.fail(ptr + "/template", "expected the name of an object template, found null");
        node.name = node.instanceOf->name;
        node.transform = node.instanceOf->nodes.front().transform;
        node.active = node.instanceOf->nodes.front().active;
    }
    if (def.contains("name")) node.name = FieldCodec<std::string>::parse(def["name"], ctx, ptr + "/name");
    else if (!isInstance) ctx.fail(ptr, "expected a \"name\" for every object");
    if (node.name.empty()) ctx.fail(ptr + "/name", "expected a non-empty name");
    // resolvePath() splits paths at '/', so a name containing one could never be reached.
    if (node.name.find('/') != std::string::npos)
        ctx.fail(ptr + "/name", "expected a name without '/', found \"" + node.name + "\"");
    // childNamed() returns the first match, so a second sibling of that name would be out of reach
    // of any path. The new node is not in the tree yet and cannot clash with itself. An inherited
    // name counts too: two unnamed instances of one template under the same parent fail.
    if (childNamed(parent, node.name) >= 0)
        ctx.fail(ptr + "/name", "expected a name unique among its siblings, found a second \"" + node.name + "\"");
    if (def.contains("tag")) {
        node.tag = FieldCodec<std::string>::parse(def["tag"], ctx, ptr + "/tag");
        if (!m_lookup.types().knowsTag(node.tag))
            ctx.fail(ptr + "/tag", "expected a tag the game looks for, or \"Untagged\", found \"" + node.tag + "\"");
    }
    if (def.contains("layer")) {
        std::string layer = FieldCodec<std::string>::parse(def["layer"], ctx, ptr + "/layer");
        node.layer = m_lookup.layerIndex(layer);
        if (node.layer < 0)
            ctx.fail(ptr + "/layer", "expected a layer named in content/layers.json, found \"" + layer + "\"");
    }
    readPlacement(def, ctx, ptr, node);
    node.parent = parent;
    return node;
}

void TreeBuilder::addComponent(int index, const nlohmann::json& def, ParseContext& ctx, const std::string& ptr) {
    ObjectNode& node = m_tree.nodes[static_cast<std::size_t>(index)];
    if (!def.is_object()) ctx.fail(ptr, "expected a component {\"type\", \"fields\"}, found " + describeJson(def));
    checkKeys(def, kComponentKeys, ctx, ptr);
    if (!def.contains("type") || !def["type"].is_string())
        ctx.fail(ptr + "/type", "expected the name of a component class");
    const std::string typeName = def["type"].get<std::string>();
    const ComponentType* type = m_lookup.types().find(typeName);
    if (!type)
        ctx.fail(ptr + "/type", "expected a known component class, found unknown component \"" + typeName + "\"");
    // Asked through isA(), so two different collider classes on one object clash as well.
    if (type->isA(std::type_index(typeid(Collider)))) {
        for (const auto& existing : node.components)
            if (existing.type->isA(std::type_index(typeid(Collider))))
                ctx.fail(ptr + "/type", "expected at most one collider per object, found a second (" + typeName + ")");
    }
    ComponentDef cdef;
    cdef.type = type;
    if (def.contains("enabled")) cdef.enabled = FieldCodec<bool>::parse(def["enabled"], ctx, ptr + "/enabled");
    // Components are remembered by position, not by address, because the vector may move them when
    // it grows.
    const std::size_t component = node.components.size();
    node.components.push_back(std::move(cdef));
    // Every required field starts out as missing and addFields() strikes it off once it has a
    // value. A layout may thus leave one open for an override to fill; finish() complains about
    // what is left, at the component that lacked it.
    for (const FieldInfo& f : type->fields())
        if (f.required) m_missing.push_back(MissingField{index, component, &f, &ctx, ptr});
    if (def.contains("fields")) addFields(index, component, def["fields"], ctx, ptr + "/fields");
}

void TreeBuilder::addFields(int node, std::size_t component, const nlohmann::json& fields, ParseContext& ctx,
                            const std::string& ptr) {
    ComponentDef& cdef = m_tree.nodes[static_cast<std::size_t>(node)].components[component];
    if (!fields.is_object()) ctx.fail(ptr, "expected an object of field values, found " + describeJson(fields));
    // The JSON library walks an object in key order, so fields are parsed alphabetically and not
    // in the order the file has them.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* info = cdef.type->field(it.key());
        if (!info)
            ctx.fail(pointerJoin(ptr, it.key()), "expected a field of " + cdef.type->name() + " (" +
                                                     fieldList(*cdef.type) + "), found unknown field \"" + it.key() +
                                                     "\"");
        // Appended, never replaced: after an override the list can hold two values for one field,
        // the layout's first and the override's behind it.
        cdef.fields.push_back(info->parse(it.value(), ctx, pointerJoin(ptr, it.key())));
        // Matches node, component position and field together, so the same field on another
        // component stays missing. Setting a field a second time finds nothing to erase, which
        // does no harm.
        if (info->required)
            m_missing.erase(std::remove_if(m_missing.begin(), m_missing.end(),
                                           [&](const MissingField& m) {
                                               return m.node == node && m.component == component && m.field == info;
                                           }),
                            m_missing.end());
    }
}

// Changes one object that is already in the tree. Faults are reported against the context passed
// in, the override's own, even when the object came from another file.
void TreeBuilder::applyOverride(const nlohmann::json& def, ParseContext& ctx, const std::string& ptr) {
    if (!def.is_object()) ctx.fail(ptr, "expected an override {\"object\", ...}, found " + describeJson(def));
    checkKeys(def, kOverrideKeys, ctx, ptr);
    if (!def.contains("object") || !def["object"].is_string())
        ctx.fail(ptr + "/object", "expected the absolute path of an object of the layout, like \"/Systems/Director\"");
    const std::string path = def["object"].get<std::string>();
    const int index = findAbsolute(path);
    if (index < 0) ctx.fail(ptr + "/object", "expected the path of an object of the layout, found \"" + path + "\"");
    ObjectNode& node = m_tree.nodes[static_cast<std::size_t>(index)];
    readPlacement(def, ctx, ptr, node);
    if (def.contains("fields") && !def.contains("component"))
        ctx.fail(ptr + "/component", "expected the component class whose fields are overridden");
    // An override without a component ends here, having changed at most the placement and active
    // state.
    if (!def.contains("component")) return;
    const std::string typeName = FieldCodec<std::string>::parse(def["component"], ctx, ptr + "/component");
    // Picks the first component of exactly this class name, so if an object carries two of one
    // class, the second cannot be overridden. On an instance nothing matches, as its components
    // belong to the template.
    auto it = std::find_if(node.components.begin(), node.components.end(),
                           [&](const ComponentDef& c) { return c.type->name() == typeName; });
    if (it == node.components.end())
        ctx.fail(ptr + "/component", "expected a component that " + path + " carries, found \"" + typeName + "\"");
    ctx.currentNode = index;
    if (def.contains("fields"))
        addFields(index, static_cast<std::size_t>(it - node.components.begin()), def["fields"], ctx, ptr + "/fields");
}

// Refuses relative and empty paths, which have no starting object here. "/" names no object either
// and also gives -1.
int TreeBuilder::findAbsolute(const std::string& path) const {
    return path.empty() || path[0] != '/' ? -1 : resolvePath(path, -1);
}

// Walks the path one segment at a time. While walking, -1 means above the roots; as a result it
// means no such object. From a node 5 whose parent is 2, "../Door" steps to 2 and then looks for a
// child "Door" of 2. An empty path or "." gives the starting object itself.
int TreeBuilder::resolvePath(const std::string& path, int from) const {
    int at = from;
    std::size_t pos = 0;
    if (!path.empty() && path[0] == '/') {
        at = -1; // above the roots
        pos = 1;
    }
    while (pos <= path.size()) {
        std::size_t end = path.find('/', pos);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(pos, end - pos);
        pos = end + 1;
        // Empty segments are skipped, so "A//B" and "A/" work like "A/B" and "A".
        if (segment.empty() || segment == ".") {
            if (end == path.size()) break;
            continue;
        }
        if (segment == "..") {
            if (at < 0) return -1;
            at = m_tree.nodes[static_cast<std::size_t>(at)].parent;
            // Stepping above a root is allowed midway, so "../Other" from one root reaches another
            // root, but a path may not end there.
            if (at < 0 && end == path.size()) return -1;
            continue;
        }
        at = childNamed(at, segment);
        if (at < 0) return -1;
        if (end == path.size()) break;
    }
    return at;
}

// Needs the complete tree: a path may point at an object added after the component that holds it,
// and a required field may come from an override.
void TreeBuilder::finish() {
    if (!m_missing.empty()) {
        // Reports the one missing longest; the pointer and context kept with it name the place
        // where the component was declared.
        const MissingField& m = m_missing.front();
        const ComponentDef& c = m_tree.nodes[static_cast<std::size_t>(m.node)].components[m.component];
        m.ctx->fail(m.pointer, "expected a \"" + m.field->name + "\" field (" + m.field->expected +
                                   "): " + c.type->name() + " cannot work without it, found none");
    }
    for (auto& ctx : m_contexts) {
        for (auto& pending : ctx->pendingPaths()) {
            const int target = resolvePath(pending.path, pending.from);
            if (target < 0)
                ctx->fail(pending.pointer, "expected a path to an object in the same file's tree, found \"" +
                                               pending.path + "\", which leads nowhere");
            if (pending.component) {
                const ObjectNode& node = m_tree.nodes[static_cast<std::size_t>(target)];
                bool found = false;
                for (const auto& c : node.components) found = found || c.type->isA(*pending.component);
                // An instance's own component list is empty, so the components on its template's
                // root count as carried by it.
                if (node.instanceOf)
                    for (const auto& c : node.instanceOf->nodes.front().components)
                        found = found || c.type->isA(*pending.component);
                if (!found) {
                    // The name for the message comes from the pending path if it gives one, else
                    // from the registry, else a general phrase.
                    const ComponentType* wanted = m_lookup.types().find(*pending.component);
                    std::string name = !pending.componentName.empty() ? pending.componentName
                                       : wanted                       ? wanted->name()
                                                                      : std::string("the referenced component");
                    ctx->fail(pending.pointer, "expected \"" + pending.path + "\" to carry a " + name + ", found none");
                }
            }
            *pending.target.index = target;
        }
        // The targets now hold node indices, so the entries are dropped and not written through
        // again.
        ctx->pendingPaths().clear();
    }
}

} // namespace palisade
