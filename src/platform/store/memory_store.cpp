/*
 * Writes land in the map at once, so reads see them before any flush, which only counts itself.
 */
#include "platform/store/memory_store.h"

namespace palisade {

std::int32_t MemoryStore::getInt(std::string_view key, std::int32_t fallback) {
    const auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

void MemoryStore::setInt(std::string_view key, std::int32_t value) {
    writeLog_.emplace_back(key);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (found->second != value) {
        found->second = value;
    } else {
        // Skips the count: writing 5, 5, 6 to a new key logs three writes but counts two.
        return;
    }
    ++changedWrites_;
}

bool MemoryStore::flush() {
    ++flushes_;
    return flushSucceeds_;
}

void MemoryStore::resetCounts() {
    writeLog_.clear();
    changedWrites_ = 0;
    // Zero here also makes lastFlushFailed() false until the next flush.
    flushes_ = 0;
}

} // namespace palisade
