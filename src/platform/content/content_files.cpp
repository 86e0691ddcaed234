#include "platform/content/content_files.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/content/json_file.h"

namespace palisade {

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

bool readWhole(const fs::path& file, std::string& into) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxJsonFileBytes) return false; // the loader says why
    into.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(into.data(), size);
    return static_cast<bool>(in);
}

} // namespace

std::uint64_t hashBytes(const std::string& bytes, std::uint64_t seed) {
    std::uint64_t h = mix(seed ^ (bytes.size() * kMultiplier));
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ mix(word)) * kMultiplier;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    return mix(h ^ mix(tail ^ (bytes.size() - i)));
}

ContentFiles ContentFiles::read(const fs::path& root) {
    ContentFiles files;
    files.m_root = root;
    std::error_code ec;
    std::vector<fs::path> found;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->path().extension() == ".json" && it->is_regular_file(typeError)) found.push_back(it->path());
    }
    std::uint64_t digest = 0;
    for (const fs::path& file : found) {
        std::string bytes;
        if (!readWhole(file, bytes)) continue;
        files.m_files.emplace(file.lexically_relative(root).generic_string(), std::move(bytes));
    }
    // In name order, so the digest does not depend on the order the folder lists them in.
    for (const auto& [name, bytes] : files.m_files) digest = hashBytes(bytes, hashBytes(name, digest));
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
    files.m_digest = hex;
    return files;
}

const std::string* ContentFiles::bytes(const fs::path& file) const {
    auto it = m_files.find(file.lexically_normal().lexically_relative(m_root.lexically_normal()).generic_string());
    return it == m_files.end() ? nullptr : &it->second;
}

std::size_t ContentFiles::byteCount() const {
    std::size_t total = 0;
    for (const auto& [name, bytes] : m_files) total += bytes.size();
    return total;
}

} // namespace palisade
