#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace palisade {

// The outside web pages the game's buttons open, by name, as content/links.json sets them.
// Only https addresses get in: anything else is refused when the content loads, so a
// button can never hand the browser a local file, a script or another scheme.
class LinkSettings {
public:
    static constexpr std::size_t kMaxLinks = 32;
    static constexpr std::size_t kMaxAddressLength = 2048;

    // Checks the whole document; the first fault throws ContentError naming `file`.
    static LinkSettings parse(const nlohmann::json& doc, const std::string& file);
    // Whether `address` is one this class accepts; `why` says what is wrong when it is not.
    static bool acceptable(std::string_view address, std::string& why);

    // The address set under `name`, or an empty view.
    std::string_view address(std::string_view name) const;
    const std::map<std::string, std::string, std::less<>>& all() const { return m_links; }

private:
    std::map<std::string, std::string, std::less<>> m_links;
};

} // namespace palisade
