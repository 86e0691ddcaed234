#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace palisade {

// What the flush journal "<store>.flushes" of an older version of the game holds. Those versions
// copied each flush into it and gathered it into the store now and then, so a run that was
// killed left its last saves there; the store takes them in once, at its next start, and then
// removes the file. At most one of `damage` and `error` is set.
struct OldFlushJournal {
    bool found = false; // a file is there (a link included)
    std::vector<std::pair<std::string, std::int32_t>> values; // in the order they were flushed
    std::string damage; // why the file is not such a journal; it is left untouched
    std::string error; // why it could not be read, and how to fix it
};

// Reads the journal at `file` without changing it. A group cut off mid-copy, and everything
// after it, is ignored, as the older version did.
OldFlushJournal readOldFlushJournal(const std::filesystem::path& file);

} // namespace palisade
