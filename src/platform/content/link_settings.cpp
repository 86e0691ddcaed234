/*
 * Reads a JSON object of named web addresses and keeps it only if every entry passes. parse()
 * checks the document's shape and size, then hands each value to acceptable(), whose reason
 * completes the "expected ..." message. Since the first fault throws, a caller never gets a partly
 * filled set.
 */
#include "platform/content/link_settings.h"

#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"
#include "platform/content/json_file.h"
#include "platform/objects/field_codec.h"

namespace palisade {

namespace {

constexpr std::string_view kScheme = "https://";

// Bytes from 0x80 up fail whether char is signed or not: as negative values they are below the
// space, otherwise above 0x7f.
bool visibleAscii(char c) { return c > ' ' && c < 0x7f; }

} // namespace

bool LinkSettings::acceptable(std::string_view address, std::string& why) {
    if (address.size() > kMaxAddressLength) {
        why = "an address of at most " + std::to_string(kMaxAddressLength) + " characters";
        return false;
    }
    if (address.substr(0, kScheme.size()) != kScheme) {
        why = "an https:// address";
        return false;
    }
    for (char c : address) {
        if (!visibleAscii(c)) {
            why = "an https:// address without spaces or control characters";
            return false;
        }
    }
    const std::string_view rest = address.substr(kScheme.size());
    // The host ends at the first of these marks, or at the end of the text when there is none. In
    // "shop/a@b" the host is "shop", and the @ in the path does no harm.
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    // Text before an @ is a user name, not the host: "shop@other" leads to "other".
    if (host.empty() || host.find('@') != std::string_view::npos) {
        why = "an https:// address with a host name and no user part";
        return false;
    }
    return true;
}

LinkSettings LinkSettings::parse(const nlohmann::json& doc, const std::string& file) {
    if (!doc.is_object())
        throw ContentError(file, "", "expected an object of named https:// addresses, found " + describeJson(doc));
    if (doc.size() > kMaxLinks)
        throw ContentError(file, "", "expected at most " + std::to_string(kMaxLinks) + " addresses");
    LinkSettings links;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // The pointer escapes the name, so an entry called "a/b" is reported at "/a~1b".
        const std::string at = pointerJoin("", it.key());
        if (!it.value().is_string())
            throw ContentError(file, at, "expected an https:// address, found " + describeJson(it.value()));
        const std::string address = it.value().get<std::string>();
        std::string why;
        if (!acceptable(address, why)) throw ContentError(file, at, "expected " + why + ", found \"" + address + "\"");
        links.m_links[it.key()] = address;
    }
    return links;
}

// The map's transparent comparison finds a view without building a string. The result points into
// m_links, so it must not outlive this object.
std::string_view LinkSettings::address(std::string_view name) const {
    auto it = m_links.find(name);
    return it == m_links.end() ? std::string_view() : std::string_view(it->second);
}

} // namespace palisade
