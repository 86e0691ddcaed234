#pragma once

// Reading, writing and spoiling store files behind the store's back, for the store's tests.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace palisade::store_files {

inline std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    return {file.string() + suffix};
}

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string noise(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// Runs SQL on a file behind the store's back, to build files the store must refuse.
inline void execRaw(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    const std::string text = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// The journal an older version left after flushing Kills = 1, AP = 300 and Kills = 2 and then
// being killed, cut after its last group (the version made its journals 1 MiB, mostly zeros).
inline std::string oldJournal() {
    const std::string hex =
        "504c44534a524e4c01000000000000000100000000000000000000000000000030000000010000000100000000000000"
        "000000000000000001000000050000004b696c6c730000000787d5be149fcce830000000010000000100000000000000"
        "01000000000000002c010000020000004150000000000000e7d3b732940cfcca30000000010000000100000000000000"
        "020000000000000002000000050000004b696c6c73000000beb5fc20ace4eea6";
    std::string bytes;
    for (std::size_t at = 0; at < hex.size(); at += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16)));
    return bytes;
}

// An empty one-page database, as SQLite makes one, except that its header names page 3 as the
// first page of its free list: nothing in it, so it looks blank, but it fails the quick check.
inline void blankWithABadFreeList(const std::filesystem::path& file) {
    execRaw(file, "CREATE TABLE x(a); DROP TABLE x; VACUUM");
    std::string bytes = readBytes(file);
    ASSERT_EQ(bytes.size(), 4096u);
    bytes.replace(32, 4, std::string("\0\0\0\3", 4)); // big-endian page number of the first free-list page
    writeBytes(file, bytes);
}

// The value SQLite itself holds under `key` in the store file, or -1 when it has none (or the
// file is held by an open store).
inline std::int32_t readRaw(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    std::int32_t value = -1;
    if (sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

} // namespace palisade::store_files
