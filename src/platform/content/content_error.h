#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace palisade {

// A content file that cannot be used. The message always reads
// "<file>: <JSON pointer>: <what was expected>", so a designer can go straight to the fault.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string_view file, std::string_view pointer, std::string_view expected)
        : std::runtime_error(compose(file, pointer, expected)) {}

    static std::string compose(std::string_view file, std::string_view pointer, std::string_view expected) {
        std::string text(file);
        text += ": ";
        text += pointer.empty() ? std::string_view("/") : pointer;
        text += ": ";
        text += expected;
        return text;
    }
};

} // namespace palisade
