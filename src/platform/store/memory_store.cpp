/*
 * Answers reads and writes from a sorted map, tallying writes and flushes beside it.
 */
#include "platform/store/memory_store.h"

namespace palisade {

std::int32_t MemoryStore::getInt(std::string_view key, std::int32_t fallback) {
    // std::less<> lets the map compare a string_view directly, so no temporary string is built.
    const auto found = m_values.find(key);
    return found == m_values.end() ? fallback : found->second;
}

void MemoryStore::setInt(std::string_view key, std::int32_t value) {
    m_writeLog.emplace_back(key);
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        m_values.emplace(std::string(key), value);
    } else if (found->second != value) {
        found->second = value;
    } else {
        return;
    }
    ++m_changedWrites;
}

bool MemoryStore::flush() {
    ++m_flushes;
    return m_flushSucceeds;
}

void MemoryStore::resetCounts() {
    m_writeLog.clear();
    m_changedWrites = 0;
    // With no flush counted, lastFlushFailed() reads false again, even while flushes are set to
    // fail.
    m_flushes = 0;
}

} // namespace palisade
