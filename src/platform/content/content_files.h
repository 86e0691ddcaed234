#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace palisade {

// The bytes of every content file (each *.json under the content folder), read once at start so
// that what is checked, what is loaded later and what the digest vouches for are the same bytes.
class ContentFiles {
public:
    ContentFiles() = default;
    // Reads every *.json under `root`; a folder or file that cannot be read is left out, for the
    // loader to report when it asks for it.
    static ContentFiles read(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return m_root; }
    // The bytes of `file` (a path under the root, as the loader builds it), or null if it was
    // not read.
    const std::string* bytes(const std::filesystem::path& file) const;
    // A hash of every file's path under the root and bytes, as 16 hex digits: any change to a
    // name or a byte changes it.
    const std::string& digest() const { return m_digest; }
    std::size_t fileCount() const { return m_files.size(); }
    // Lets go of the bytes once nothing is left to build from them; the digest stays.
    void releaseBytes() { m_files.clear(); }
    std::size_t byteCount() const;

private:
    std::filesystem::path m_root;
    std::map<std::string, std::string> m_files; // by generic path relative to the root
    std::string m_digest;
};

// A 64-bit hash of `bytes` continuing from `seed`; not cryptographic, only for telling changed
// bytes from the same ones.
std::uint64_t hashBytes(const std::string& bytes, std::uint64_t seed);

} // namespace palisade
