#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace palisade {

// The bytes of every content file (each *.json under the content folder), read once at start.
// Everything the start checks, everything loaded later and the digest a verdict vouches for come
// from these bytes and from nothing else: a file changed on disk meanwhile cannot be checked in
// one form and vouched for in another.
class ContentFiles {
public:
    ContentFiles() = default;
    // Reads every *.json under `root`. A file that cannot be read, or is past the size any
    // content file may have, is kept as what is wrong with it, for the loader to report when
    // it asks for that file; so is a folder that cannot be listed.
    static ContentFiles read(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return m_root; }
    // The bytes of `file` (a path under the root, as the loader builds it), or null if it was
    // not read.
    const std::string* bytes(const std::filesystem::path& file) const;
    // Whether `file` was among the files found, read or not.
    bool found(const std::filesystem::path& file) const;
    // Why `file` has no bytes here ("expected a readable file, found none", ...); empty when it has.
    std::string problemWith(const std::filesystem::path& file) const;
    // The *.json files directly in `folder` under the root, sorted by name, as paths under the
    // root. Throws ContentError when a folder could not be listed, as the list might then be short.
    std::vector<std::filesystem::path> filesIn(const std::string& folder) const;
    // A hash of every file's path under the root and bytes, as 16 hex digits: any change to a
    // name or a byte changes it.
    const std::string& digest() const { return m_digest; }
    std::size_t fileCount() const { return m_files.size(); }
    // Lets go of the bytes once nothing is left to build from them; the digest stays.
    void releaseBytes() { m_files.clear(); }
    std::size_t byteCount() const;

private:
    std::string key(const std::filesystem::path& file) const;

    std::filesystem::path m_root;
    std::map<std::string, std::string> m_files; // by generic path relative to the root
    std::map<std::string, std::string> m_unreadable; // the same, with what kept each from being read
    std::string m_unlisted; // why a folder could not be listed, if one could not
    std::string m_digest;
};

// A 64-bit hash of `bytes` continuing from `seed`; not cryptographic, only for telling changed
// bytes from the same ones.
std::uint64_t hashBytes(const std::string& bytes, std::uint64_t seed);

} // namespace palisade
