#pragma once

#include "platform/store/key_value_store.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace palisade {

// A store that lives in memory only, for tests: it also counts what it was asked to do.
class MemoryStore final : public KeyValueStore {
public:
    using Values = std::map<std::string, std::int32_t, std::less<>>;

    // Value under `key`, or `fallback` when it was never written.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) override;
    // Stores `value`, logs `key` and counts the write if it changed something.
    void setInt(std::string_view key, std::int32_t value) override;
    // Counts the flush and returns what setFlushResult() last chose (true at first).
    bool flush() override;
    bool lastFlushFailed() const override { return m_flushes > 0 && !m_flushSucceeds; }

    // Every key written so far, in order, including writes of the value already stored.
    const std::vector<std::string>& writeLog() const { return m_writeLog; }
    // Writes that stored a new key or a different value.
    std::size_t changedWrites() const { return m_changedWrites; }
    // flush() calls, failed or not.
    std::size_t flushes() const { return m_flushes; }
    // Everything stored, for checks that look at the whole store.
    const Values& values() const { return m_values; }

    // Makes later flushes report success or failure, to stand in for a store that cannot commit.
    void setFlushResult(bool succeeds) { m_flushSucceeds = succeeds; }
    // Forgets the log and the counts, keeping the values: for tests that set a store up first.
    void resetCounts();

private:
    Values m_values;
    std::vector<std::string> m_writeLog;
    std::size_t m_changedWrites = 0;
    std::size_t m_flushes = 0;
    bool m_flushSucceeds = true;
};

} // namespace palisade
