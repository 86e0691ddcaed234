#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/objects/transform.h"

namespace palisade {

class Component;
class ComponentType;
class GameObject;
class ObjectTemplate;

// The objects created so far by one instantiation, by their node index in the tree.
struct InstanceContext {
    std::vector<GameObject*> objects;
};

// Sets one field of a freshly made component; made when the content was checked.
using FieldApplier = std::function<void(Component&, const InstanceContext&)>;

struct ComponentDef {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<FieldApplier> fields; // applied in order, so later values win
};

// One object of a tree, in pre-order; `parent` indexes an earlier node, or -1 for a root.
struct ObjectNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Transform transform;
    int parent = -1;
    std::vector<ComponentDef> components;
    // Set when this node is a copy of a whole template (its root takes this node's name,
    // placement and active flag); such a node has no components or children of its own.
    const ObjectTemplate* instanceOf = nullptr;
};

// A tree of objects that can be copied into a scene any number of times: an object
// template, or the contents of a scene. Owned by the content library for the whole run.
class ObjectTemplate {
public:
    std::string name;
    std::string file;
    std::vector<ObjectNode> nodes;
    // Objects one copy makes, the copies of other templates inside it included.
    std::size_t objectsMade = 0;
};

} // namespace palisade
