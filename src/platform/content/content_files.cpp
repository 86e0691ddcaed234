/*
 * Reads the JSON files below one folder into memory in a single pass and answers later questions
 * from that copy. read() sorts them into two maps, one of bytes and one of faults, so a name is in
 * one or the other. Both are keyed by generic path relative to the root, and the lookups bring
 * their argument to that form with key() first. The digest is chained over both maps once they are
 * complete.
 */
#include "platform/content/content_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/json_file.h"

namespace palisade {

namespace fs = std::filesystem;

namespace {

const char* const kUnreadable = "expected a readable file, found none";
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// Each step can be undone (a shifted xor, an odd multiplier), so different inputs never give the
// same result.
std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

// What kept the file from being read into `into`; empty when it was read.
std::string readWhole(const fs::path& file, std::string& into) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return kUnreadable;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return kUnreadable;
    // Refused before the resize, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(size) > kMaxJsonFileBytes) return tooLargeProblem(static_cast<std::uint64_t>(size));
    into.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(into.data(), size);
    // A read that stops short sets the stream's fail state, so part of a file is never taken for
    // the whole.
    return in ? "" : kUnreadable;
}

} // namespace

// The length goes in first, then whole 8-byte words, then the rest: 20 bytes make two words and a
// tail of 4.
std::uint64_t hashBytes(const std::string& bytes, std::uint64_t seed) {
    std::uint64_t h = mix(seed ^ (bytes.size() * kMultiplier));
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ mix(word)) * kMultiplier;
    }
    std::uint64_t tail = 0;
    // The bytes not filled stay zero; mixing in the tail's length tells a short tail from one that
    // ends in zeros.
    std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    return mix(h ^ mix(tail ^ (bytes.size() - i)));
}

ContentFiles ContentFiles::read(const fs::path& root) {
    ContentFiles files;
    files.m_root = root;
    std::error_code ec;
    std::vector<fs::path> found;
    fs::recursive_directory_iterator it(root, ec);
    // An error ends the walk but keeps the files found so far; filesIn() then refuses to list,
    // while single files can still be looked up.
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->path().extension() == ".json" && it->is_regular_file(typeError)) found.push_back(it->path());
    }
    // A missing content folder is reported by the loader as the files it lacks.
    if (ec && ec != std::errc::no_such_file_or_directory) files.m_unlisted = ec.message();
    for (const fs::path& file : found) {
        std::string bytes;
        const std::string name = file.lexically_relative(root).generic_string();
        if (std::string problem = readWhole(file, bytes); !problem.empty())
            files.m_unreadable.emplace(name, std::move(problem));
        else files.m_files.emplace(name, std::move(bytes));
    }
    // In name order, so the digest does not depend on the order the folder lists them in. A file
    // that could not be read counts by its name and fault, so it never passes for a good one.
    std::uint64_t digest = hashBytes(files.m_unlisted, 0);
    for (const auto& [name, bytes] : files.m_files) digest = hashBytes(bytes, hashBytes(name, digest));
    // Inverting the running digest sets a faulty file apart from a readable one whose bytes happen
    // to equal the fault's text.
    for (const auto& [name, problem] : files.m_unreadable) digest = hashBytes(problem, hashBytes(name, ~digest));
    // Sixteen digits and the closing NUL.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
    files.m_digest = hex;
    return files;
}

// Works on the text of the paths alone: with root "content", "content/scenes/../layers.json"
// becomes "layers.json".
std::string ContentFiles::key(const fs::path& file) const {
    return file.lexically_normal().lexically_relative(m_root.lexically_normal()).generic_string();
}

const std::string* ContentFiles::bytes(const fs::path& file) const {
    auto it = m_files.find(key(file));
    return it == m_files.end() ? nullptr : &it->second;
}

bool ContentFiles::found(const fs::path& file) const {
    const std::string name = key(file);
    return m_files.count(name) > 0 || m_unreadable.count(name) > 0;
}

std::string ContentFiles::problemWith(const fs::path& file) const {
    const std::string name = key(file);
    if (m_files.count(name)) return {};
    if (auto it = m_unreadable.find(name); it != m_unreadable.end()) return it->second;
    if (!m_unlisted.empty()) return "expected a readable content folder, " + m_unlisted;
    return kUnreadable;
}

std::vector<fs::path> ContentFiles::filesIn(const std::string& folder) const {
    if (!m_unlisted.empty())
        throw ContentError(contentDisplayName(m_root, m_root.parent_path()), "",
                           "expected a readable folder, " + m_unlisted);
    std::vector<fs::path> files;
    // Names sharing a prefix are neighbours in a sorted map, so the scan starts at the first and
    // stops at the first without it. For "scenes", "scenes/a.json" is listed, while
    // "scenes/old/b.json" has a further slash and is not.
    const std::string prefix = folder + "/";
    for (const auto* names : {&m_files, &m_unreadable})
        for (auto it = names->lower_bound(prefix); it != names->end() && it->first.rfind(prefix, 0) == 0; ++it)
            if (it->first.find('/', prefix.size()) == std::string::npos) files.push_back(m_root / it->first);
    // Each map is in order by itself, but the two lists were joined end to end.
    std::sort(files.begin(), files.end());
    return files;
}

std::size_t ContentFiles::byteCount() const {
    std::size_t total = 0;
    for (const auto& [name, bytes] : m_files) total += bytes.size();
    return total;
}

} // namespace palisade
