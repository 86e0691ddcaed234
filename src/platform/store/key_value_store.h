#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace palisade {

// Named 32-bit integers that outlive the program. A key never written reads
// as the caller's default. Writes become durable at the next flush().
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // Value stored under `key`, or `fallback` when the key was never written.
    virtual std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) = 0;
    // Stores `value` under `key`. Writing the value already stored costs nothing.
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    // Makes every write so far durable. Returns false when the store could not commit.
    virtual bool flush() = 0;
    // True while the last flush failed, so what was written since the last good one may be lost.
    virtual bool lastFlushFailed() const = 0;
    // True while the last flush failed for want of room on the disk, which the player can mend.
    virtual bool diskFull() const { return false; }
};

} // namespace palisade
