#include "platform/store/old_flush_journal.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace palisade {

namespace {

namespace fs = std::filesystem;

// The file, in the byte order of the machine that wrote it (it never left that machine):
//   header  magic u64, version u32, zero u32, generation u64, zero u64
//   groups  bytes u32, entries u32, generation u64, sequence u64,
//           entries (value i32, key length u32, key bytes) packed, zeros up to a multiple of 8,
//           checksum u64 over everything of the group before it
// A group counts only if it carries the header's generation, the next sequence number after
// the group before it, and a checksum that matches; the first one that does not ends the journal.
constexpr std::uint64_t kMagic = 0x4c4e524a53444c50;
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kGenerationAt = 16;
constexpr std::size_t kGroupHeadBytes = 24;
constexpr std::size_t kEntryHeadBytes = 8;
constexpr std::size_t kChecksumBytes = 8;
// The older version made its journals 1 MiB; anything far past that is someone else's file.
constexpr std::uintmax_t kLargestFile = std::uintmax_t{64} << 20;

template <typename T> T load(const char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

std::uint64_t checksum(const char* bytes, std::size_t size) {
    std::uint64_t sum = 0x9ae16a3b2f90404f;
    for (std::size_t at = 0; at < size; at += 8) {
        sum = (sum ^ load<std::uint64_t>(bytes + at)) * 0x9e3779b97f4a7c15;
        sum ^= sum >> 32;
    }
    return sum;
}

using Values = std::vector<std::pair<std::string, std::int32_t>>;

// Adds `count` entries packed in [at, end) to `out`; false if they do not fit there.
bool readEntries(const char* at, const char* end, std::uint32_t count, Values& out) {
    for (std::uint32_t i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(end - at) < kEntryHeadBytes) return false;
        const auto value = load<std::int32_t>(at);
        const auto length = load<std::uint32_t>(at + 4);
        at += kEntryHeadBytes;
        if (static_cast<std::size_t>(end - at) < length) return false;
        out.emplace_back(std::string(at, length), value);
        at += length;
    }
    return true;
}

// Size of the whole group of `generation` and `sequence` at `at`, with its values added to
// `out`, or 0 (and nothing added) when there is none.
std::size_t groupAt(const std::string& bytes, std::size_t at, std::uint64_t generation, std::uint64_t sequence,
                    Values& out) {
    if (bytes.size() - at < kGroupHeadBytes + kChecksumBytes) return 0;
    const char* group = bytes.data() + at;
    const auto size = load<std::uint32_t>(group);
    const auto entries = load<std::uint32_t>(group + 4);
    if (size % 8 != 0 || size < kGroupHeadBytes + kChecksumBytes || size > bytes.size() - at) return 0;
    if (load<std::uint64_t>(group + 8) != generation || load<std::uint64_t>(group + 16) != sequence) return 0;
    if (checksum(group, size - kChecksumBytes) != load<std::uint64_t>(group + size - kChecksumBytes)) return 0;
    const std::size_t kept = out.size();
    if (!readEntries(group + kGroupHeadBytes, group + size - kChecksumBytes, entries, out)) {
        out.resize(kept);
        return 0;
    }
    return size;
}

} // namespace

OldFlushJournal readOldFlushJournal(const fs::path& file) {
    OldFlushJournal journal;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (ec || status.type() == fs::file_type::not_found) return journal;
    journal.found = true;
    // As with the store itself: a link is set aside unfollowed, anything else not a file stays.
    if (status.type() == fs::file_type::symlink) {
        journal.damage = "a symbolic link, not a file";
        return journal;
    }
    if (status.type() != fs::file_type::regular) {
        journal.error = "the old flush journal " + file.string() + " is not a file; move it out of the way";
        return journal;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > kLargestFile) {
        journal.damage = "too large to be a flush journal";
        return journal;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (ec || in.bad()) {
        journal.error = "cannot read the old flush journal " + file.string() + "; check the disk";
        return journal;
    }
    if (bytes.empty()) return journal; // what a crash right after creating it left
    if (bytes.size() < kHeaderBytes) {
        journal.damage = "too short to be a flush journal";
        return journal;
    }
    const auto generation = load<std::uint64_t>(bytes.data() + kGenerationAt);
    if (load<std::uint64_t>(bytes.data()) != kMagic || generation == 0) {
        journal.damage = "not a flush journal";
        return journal;
    }
    const auto version = load<std::uint32_t>(bytes.data() + 8);
    if (version != kVersion) {
        journal.damage = "unknown flush journal version " + std::to_string(version);
        return journal;
    }
    std::size_t at = kHeaderBytes;
    for (std::uint64_t sequence = 0;; ++sequence) {
        const std::size_t group = groupAt(bytes, at, generation, sequence, journal.values);
        if (group == 0) break;
        at += group;
    }
    return journal;
}

} // namespace palisade
