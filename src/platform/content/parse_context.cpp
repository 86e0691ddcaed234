/*
 * Queues a path for later resolving and returns a reference tied to the queued entry.
 */
#include "platform/content/parse_context.h"

namespace palisade {

NodeRef ParseContext::requestPath(std::string path, std::string pointer, std::optional<std::type_index> component,
                                  std::string componentName) {
    NodeRef ref;
    // The queued copy of ref shares its index with the returned one, so filling in the first fills
    // in both.
    m_pending.push_back(
        PendingPath{std::move(path), std::move(pointer), currentNode, component, std::move(componentName), ref});
    return ref;
}

} // namespace palisade
