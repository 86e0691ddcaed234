#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace palisade {

// One value as a flush hands it to the journal; the key is only borrowed for the call.
struct JournalEntry {
    std::string_view key;
    std::int32_t value = 0;
};

class FlushJournal;

// What FlushJournal::open found. At most one of `journal`, `damage` and `error` is set.
struct FlushJournalOpen {
    std::unique_ptr<FlushJournal> journal; // the open journal, owned by the caller
    std::string damage; // why the file is not a journal of ours; it was left untouched
    std::string error; // why no journal could be opened or made, and how to fix it
};

// An append-only record of flushes in a file beside the store, mapped shared into memory. A group
// copied into the mapping is in the system's page cache at once, so it outlives the process
// however it ends (a power cut can lose it, as it can lose the last commits of SQLite's own log).
// Groups are numbered and checksummed: one cut off mid-copy, and everything after it, is ignored.
// Only one process may hold a journal at a time; the store's lock sees to that.
class FlushJournal {
public:
    // Opens the journal at `file` or starts one there, reserving at least `capacity` bytes on the
    // disk up front, so a full disk shows here and not as a crash on a later write into the map.
    [[nodiscard]] static FlushJournalOpen open(const std::filesystem::path& file, std::size_t capacity);
    ~FlushJournal();
    FlushJournal(const FlushJournal&) = delete;
    FlushJournal& operator=(const FlushJournal&) = delete;

    // Every value in the complete groups found at open, in the order they were flushed.
    const std::vector<std::pair<std::string, std::int32_t>>& recovered() const { return recovered_; }
    // Records one group; false, with nothing recorded, when it does not fit in the space left.
    bool append(std::span<const JournalEntry> entries);
    // Makes every group recorded so far stale, so the next one starts at the front again.
    void reset();
    // Bytes held by groups since the last reset (the recovered ones included).
    std::size_t used() const;
    // Bytes that groups can take up after a reset.
    std::size_t capacity() const;

private:
    FlushJournal(std::byte* map, std::size_t size);
    void readGroups();
    std::size_t groupAt(std::size_t at, std::vector<std::pair<std::string, std::int32_t>>& out) const;

    std::byte* map_;
    std::size_t size_;
    std::size_t end_; // where the next group goes
    std::uint64_t generation_; // groups of any other generation are stale
    std::uint64_t sequence_ = 0; // number of the next group in this generation
    std::vector<std::pair<std::string, std::int32_t>> recovered_;
};

} // namespace palisade
