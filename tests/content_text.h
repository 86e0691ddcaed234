#pragma once

// Shipped content files as text, and small edits of that text, for the tests that check what
// the start-up refuses when a file strays from the game's own tables.

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace palisade::test {

// The shipped file `relative` to content/ ("scenes/player_side.json"), as it stands.
inline std::string shippedText(const std::string& relative) {
    std::ifstream in(std::string(PALISADE_TEST_CONTENT_DIR) + "/" + relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// `text` with its one `from` replaced by `to`. A `from` that is missing or not unique fails the
// test, as the edit would not be the one it means.
inline std::string replacedOnce(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from << " is not unique";
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

} // namespace palisade::test
