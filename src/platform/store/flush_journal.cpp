#include "platform/store/flush_journal.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

namespace palisade {

namespace {

namespace fs = std::filesystem;

// The file, in this machine's byte order (it never leaves the machine):
//   header  magic u64, version u32, zero u32, generation u64, zero u64
//   groups  bytes u32, entries u32, generation u64, sequence u64,
//           entries (value i32, key length u32, key bytes) packed, zeros up to a multiple of 8,
//           checksum u64 over everything of the group before it
// A group counts only if it carries the header's generation, the next sequence number after
// the group before it, and a checksum that matches; the first one that does not ends the journal.
constexpr std::uint64_t kMagic = 0x4c4e524a53444c50; // the first bytes read "PLDSJRNL" on a little-endian machine
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kGenerationAt = 16;
constexpr std::size_t kGroupHeadBytes = 24;
constexpr std::size_t kEntryHeadBytes = 8;
constexpr std::size_t kChecksumBytes = 8;
constexpr std::size_t kSmallestFile = 4096;

template <typename T> T load(const std::byte* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T> std::byte* store(std::byte* at, T value) {
    std::memcpy(at, &value, sizeof value);
    return at + sizeof value;
}

std::size_t roundUp8(std::size_t bytes) { return (bytes + 7) & ~std::size_t{7}; }

// Tells a torn group from a whole one; not meant to stand up to anyone forging groups.
std::uint64_t checksum(const std::byte* bytes, std::size_t size) {
    std::uint64_t sum = 0x9ae16a3b2f90404f;
    for (std::size_t at = 0; at < size; at += 8) {
        sum = (sum ^ load<std::uint64_t>(bytes + at)) * 0x9e3779b97f4a7c15;
        sum ^= sum >> 32;
    }
    return sum;
}

std::string failure(const std::string& doing, const fs::path& file, int error, const char* fix) {
    return "cannot " + doing + " the flush journal " + file.string() + ": " + std::strerror(error) + "; " + fix;
}

struct FileCloser {
    int fd;
    ~FileCloser() { ::close(fd); }
};

// Checks the header of a file that is there, or writes one into an empty file (what a crash
// right after creating it leaves). Returns what is wrong with it, or "" when it is ours.
std::string claimHeader(int fd, const fs::path& file, std::string& error) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = failure("read", file, errno, "check the disk");
        return {};
    }
    std::byte header[kHeaderBytes] = {};
    if (info.st_size == 0) {
        store<std::uint64_t>(store<std::uint32_t>(store<std::uint64_t>(header, kMagic), kVersion) + 4, 1);
        if (::pwrite(fd, header, kHeaderBytes, 0) != static_cast<ssize_t>(kHeaderBytes)) {
            error = failure("write", file, errno, "free some disk space or make the folder writable");
        }
        return {};
    }
    if (info.st_size < static_cast<off_t>(kHeaderBytes)) return "too short to be a flush journal";
    if (::pread(fd, header, kHeaderBytes, 0) != static_cast<ssize_t>(kHeaderBytes)) {
        error = failure("read", file, errno, "check the disk");
        return {};
    }
    if (load<std::uint64_t>(header) != kMagic || load<std::uint64_t>(header + kGenerationAt) == 0) {
        return "not a flush journal";
    }
    const auto version = load<std::uint32_t>(header + 8);
    if (version != kVersion) return "unknown flush journal version " + std::to_string(version);
    return {};
}

// Adds `count` entries packed in [at, end) to `out`; false if they do not fit there.
bool readEntries(const std::byte* at, const std::byte* end, std::uint32_t count,
                 std::vector<std::pair<std::string, std::int32_t>>& out) {
    for (std::uint32_t i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(end - at) < kEntryHeadBytes) return false;
        const auto value = load<std::int32_t>(at);
        const auto length = load<std::uint32_t>(at + 4);
        at += kEntryHeadBytes;
        if (static_cast<std::size_t>(end - at) < length) return false;
        out.emplace_back(std::string(reinterpret_cast<const char*>(at), length), value);
        at += length;
    }
    return true;
}

} // namespace

FlushJournalOpen FlushJournal::open(const fs::path& file, std::size_t capacity) {
    FlushJournalOpen result;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    // As with the store itself: a link is set aside unfollowed, anything else not a file stays.
    if (status.type() == fs::file_type::symlink) {
        result.damage = "a symbolic link, not a file";
        return result;
    }
    if (!ec && status.type() != fs::file_type::not_found && status.type() != fs::file_type::regular) {
        result.error = "the flush journal " + file.string() + " is not a file; move it out of the way";
        return result;
    }
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        result.error = failure("open", file, errno, "make it and its folder writable");
        return result;
    }
    const FileCloser closer{fd};
    result.damage = claimHeader(fd, file, result.error);
    if (!result.damage.empty() || !result.error.empty()) return result;
    // Blocks reserved now cannot run out later, when a copy into the map would crash instead.
    const std::size_t wanted = std::max(capacity, kSmallestFile);
    if (const int rc = ::posix_fallocate(fd, 0, static_cast<off_t>(wanted)); rc != 0) {
        result.error =
            failure("reserve " + std::to_string(wanted / 1024) + " KiB for", file, rc, "free some disk space");
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = failure("read", file, errno, "check the disk");
        return result;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    void* map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) {
        result.error = failure("map", file, errno, "close other programs to free memory");
        return result;
    }
    result.journal.reset(new FlushJournal(static_cast<std::byte*>(map), size));
    result.journal->readGroups();
    return result;
}

FlushJournal::FlushJournal(std::byte* map, std::size_t size)
    : map_(map), size_(size), end_(kHeaderBytes), generation_(load<std::uint64_t>(map + kGenerationAt)) {}

FlushJournal::~FlushJournal() { ::munmap(map_, size_); }

void FlushJournal::readGroups() {
    for (std::size_t bytes; (bytes = groupAt(end_, recovered_)) != 0; ++sequence_) end_ += bytes;
}

// Size of the group at `at` with its values added to `out`, or 0 (and nothing added) if there is
// no whole group of this generation and sequence there.
std::size_t FlushJournal::groupAt(std::size_t at, std::vector<std::pair<std::string, std::int32_t>>& out) const {
    if (size_ - at < kGroupHeadBytes + kChecksumBytes) return 0;
    const std::byte* group = map_ + at;
    const auto bytes = load<std::uint32_t>(group);
    const auto entries = load<std::uint32_t>(group + 4);
    if (bytes % 8 != 0 || bytes < kGroupHeadBytes + kChecksumBytes || bytes > size_ - at) return 0;
    if (load<std::uint64_t>(group + 8) != generation_ || load<std::uint64_t>(group + 16) != sequence_) return 0;
    if (checksum(group, bytes - kChecksumBytes) != load<std::uint64_t>(group + bytes - kChecksumBytes)) return 0;
    const std::size_t kept = out.size();
    if (!readEntries(group + kGroupHeadBytes, group + bytes - kChecksumBytes, entries, out)) {
        out.resize(kept);
        return 0;
    }
    return bytes;
}

bool FlushJournal::append(std::span<const JournalEntry> entries) {
    std::size_t body = 0;
    for (const JournalEntry& entry : entries) {
        if (entry.key.size() > std::numeric_limits<std::uint32_t>::max()) return false;
        body += kEntryHeadBytes + entry.key.size();
    }
    const std::size_t bytes = roundUp8(kGroupHeadBytes + body) + kChecksumBytes;
    if (bytes > size_ - end_ || bytes > std::numeric_limits<std::uint32_t>::max()) return false;
    std::byte* const group = map_ + end_;
    std::byte* at = store(group, static_cast<std::uint32_t>(bytes));
    at = store(at, static_cast<std::uint32_t>(entries.size()));
    at = store(store(at, generation_), sequence_);
    for (const JournalEntry& entry : entries) {
        at = store(store(at, entry.value), static_cast<std::uint32_t>(entry.key.size()));
        if (!entry.key.empty()) std::memcpy(at, entry.key.data(), entry.key.size());
        at += entry.key.size();
    }
    std::byte* const sum = group + bytes - kChecksumBytes;
    std::memset(at, 0, static_cast<std::size_t>(sum - at));
    store(sum, checksum(group, bytes - kChecksumBytes));
    end_ += bytes;
    ++sequence_;
    return true;
}

void FlushJournal::reset() {
    // One aligned eight-byte store: a process killed around it leaves the old or the new
    // generation, and either way nothing that was not folded is lost.
    ++generation_;
    store(map_ + kGenerationAt, generation_);
    end_ = kHeaderBytes;
    sequence_ = 0;
    recovered_.clear();
}

std::size_t FlushJournal::used() const { return end_ - kHeaderBytes; }

std::size_t FlushJournal::capacity() const { return size_ - kHeaderBytes; }

} // namespace palisade
